#pragma once

#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class LocText;
class UIEffect;

// One day of the sign-in calendar: its day label, the first reward's icon and amount (or the two
// rewards' amounts), the coins, and the three looks of a day: claimed (greyed out with a tick),
// playable now (highlighted) and default. The seventh day's reward is fixed content, a gift.
class ChallengePageContentField : public engine::Widget {
public:
    static constexpr engine::Vec2 kSize{280, 330};
    static constexpr engine::Vec2 kBigSize{880, 230};

    // `day` is 0-based; the seventh day (6) is the wide gift cell.
    explicit ChallengePageContentField(int day);

    void RewardGetStatus();
    void DefaultStatus();
    void NowAvailable();
    void SetEffectFactor(float factor);
    // The day label in the current language.
    void RefreshDayLabel();

    int day() const { return m_day; }

    engine::Text* rewardText = nullptr;
    engine::Text* rewardCoinText = nullptr;
    engine::Image* undoImage = nullptr;
    engine::Image* bottleImage = nullptr;
    engine::Image* availableImage = nullptr;
    engine::Button* btnGet = nullptr;
    engine::Image* check = nullptr;
    engine::Widget* thingleReward = nullptr;
    engine::Widget* multipleRewards = nullptr;
    engine::Text* rewardText1 = nullptr;
    engine::Text* rewardText2 = nullptr;
    // The two-reward layout's icons, set by the rewards' types.
    engine::Image* bottleImage1 = nullptr;
    engine::Image* undoImage1 = nullptr;
    engine::Image* bottleImage2 = nullptr;
    engine::Image* undoImage2 = nullptr;
    engine::Text* dayText = nullptr;
    std::vector<UIEffect*> uiEffects;

private:
    void BuildSmall();
    void BuildBig();
    void CollectEffects(engine::Node& node);

    int m_day;
};

}  // namespace decant
