#pragma once

#include <functional>

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class LocText;

namespace challenge_widgets {
class LevelPreview;
}

// One normal challenge in the list: its unlock level, its picture, and a button that is locked,
// pressable, or spent once the challenge has paid (with a pass mark).
class NormalChallengeContentField : public engine::Widget {
public:
    static constexpr engine::Vec2 kSize{188, 640};

    explicit NormalChallengeContentField(int index);

    // Once, when the list creates the cell: the texts, the picture and the locked background.
    void InitItem(int index);
    // At every opening of the list: the lock, the button and its click listener.
    void UpdateItem(int index, const std::function<void(int)>& onContentClick);
    // At every closing: the click listener goes.
    void ReMoveListener(int index, const std::function<void(int)>& onContentClick);

    engine::Button* btnChallenge = nullptr;
    engine::Image* btnForbidImg = nullptr;
    LocText* btnChallengeText = nullptr;
    engine::Text* levelText = nullptr;
    challenge_widgets::LevelPreview* previewImg = nullptr;
    engine::Image* lockedBgImg = nullptr;
    engine::Image* lockImg = nullptr;
    engine::Image* pass = nullptr;

private:
    void SetButtonAllowed(bool allowed);

    int m_listener = 0;  // the click listener's handle; 0 when none
};

}  // namespace decant
