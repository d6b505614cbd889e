#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/ease.h"
#include "engine/json_record.h"

namespace decant {

// The UI tuning asset ("UIDefine"). The values here are the defaults of a new record; sprites are
// names in the UI sprite atlas. The game reads only soundOn and soundOff (the settings page's
// sound button); the rest is carried for the page layouts.
struct UIDefine {
    // Member names double as the JSON keys, since the reader turns each into a string; renaming
    // one changes the key it is read from.
    std::string zstcmn, lbngc, starNormal, starHighlight, keyNormal, keyHighlight;
    engine::Ease starInEase = engine::Ease::OutExpo;
    float starInTime = 0.7f;
    engine::Ease starOutEase = engine::Ease::InElastic;
    float starOutTime = 1;
    std::string adTipLevel, adJumpLevel, soundOn, soundOff;
    std::string garageCarBgNormal, garageCarBgSelect, garageCarBgHighlight, garageLockedCar;
    std::string garageDotNormal, garageDotHighlight;
    engine::Color garageHideColor = engine::Color::White();
    std::string levelItemBgUnlocked, levelItemBgCurrent, levelItemBgLocked;
    engine::Color levelLengthColorNormal = engine::Color::White();
    engine::Color levelLengthColorHighlight = engine::Color::White();
    float settleCompleteDelay = 0.5f;
    float settleCompleteDuration = 0.5f;
    engine::Ease settleCompleteEase = engine::Ease::Linear;
    float settleStarDelay = 0.5f;
    float settleStarInterval = 1;
    float settleCarProgressDelay = 0.5f;
    float settleNextLevelDelay = 2;
    float outRadius = 50;
    float outTimer = 1;
    engine::Ease outEase = engine::Ease::Linear;
    float flyTimer = 2;
    engine::Ease flyEase = engine::Ease::Linear;

    // The longest of its times: a page's step that takes longer is a wrong file.
    static constexpr float kMaxSeconds = 60;
};

// The lottery tuning asset ("LotteryDefine"); nothing reads it.
struct LotteryDefine {
    std::vector<int> CoinCount;
};

namespace ui_json {

// Eases by their enumerator's spelling ("OutExpo") or integer value.
template <class J>
void ReadEase(const J& j, const char* key, engine::Ease& out) {
    // An absent key is no error: `out` keeps the value it came with, which is the default when
    // called from from_json.
    auto it = j.find(key);
    if (it == j.end())
        return;
    if (it->is_number_integer()) {
        // Read at 64 bits and checked before the conversion, so a huge number cannot wrap into a
        // valid ease. Valid values run from 0 to kEaseCount - 1; -1 and kEaseCount itself are
        // refused.
        auto raw = it->template get<int64_t>();
        if (raw < 0 || raw >= engine::kEaseCount)
            engine::json_record::Fail(*it, "not an ease value");
        out = engine::Ease(raw);
        return;
    }
    // A fractional number such as 2.0 is not an integer in JSON terms, so it fails here, as do
    // null and booleans.
    if (!it->is_string())
        engine::json_record::Fail(*it, "an ease is a name or a number");
    auto ease = engine::EaseFromName(it->template get<std::string>());
    // The dereference below relies on Fail not returning; the same holds for the range check
    // above.
    if (!ease)
        engine::json_record::Fail(*it,
                                  "\"" + it->template get<std::string>() + "\" is not an ease");
    out = *ease;
}

}  // namespace ui_json

// clang-format off
#define DECANT_UI_DEFINE_FIELDS(X, E)                                                          \
    X(zstcmn) X(lbngc) X(starNormal) X(starHighlight) X(keyNormal) X(keyHighlight)             \
    E(starInEase) X(starInTime) E(starOutEase) X(starOutTime) X(adTipLevel) X(adJumpLevel)     \
    X(soundOn) X(soundOff) X(garageCarBgNormal) X(garageCarBgSelect) X(garageCarBgHighlight)   \
    X(garageLockedCar) X(garageDotNormal) X(garageDotHighlight) X(garageHideColor)             \
    X(levelItemBgUnlocked) X(levelItemBgCurrent) X(levelItemBgLocked)                          \
    X(levelLengthColorNormal) X(levelLengthColorHighlight) X(settleCompleteDelay)              \
    X(settleCompleteDuration) E(settleCompleteEase) X(settleStarDelay) X(settleStarInterval)   \
    X(settleCarProgressDelay) X(settleNextLevelDelay) X(outRadius) X(outTimer) E(outEase)      \
    X(flyTimer) E(flyEase)
// clang-format on

template <class J>
void from_json(const J& j, UIDefine& v) {
    engine::json_record::RequireObject(j);
    v = UIDefine();
#define DECANT_READ(field) engine::json_record::Read(j, #field, v.field);
#define DECANT_READ_EASE(field) ui_json::ReadEase(j, #field, v.field);
    DECANT_UI_DEFINE_FIELDS(DECANT_READ, DECANT_READ_EASE)
#undef DECANT_READ_EASE
#undef DECANT_READ
    // Durations of tweens and steps: 1e308 or a negative time was once taken without a word.
    const std::pair<const char*, float> times[] = {
        {"starInTime", v.starInTime},
        {"starOutTime", v.starOutTime},
        {"settleCompleteDelay", v.settleCompleteDelay},
        {"settleCompleteDuration", v.settleCompleteDuration},
        {"settleStarDelay", v.settleStarDelay},
        {"settleStarInterval", v.settleStarInterval},
        {"settleCarProgressDelay", v.settleCarProgressDelay},
        {"settleNextLevelDelay", v.settleNextLevelDelay},
        {"outTimer", v.outTimer},
        {"flyTimer", v.flyTimer},
    };
    for (const auto& [key, seconds] : times) {
        if (!(seconds >= 0 && seconds <= UIDefine::kMaxSeconds)) {
            engine::json_record::Fail(
                j.at(key),
                "must be from 0 to " + std::to_string(int(UIDefine::kMaxSeconds)) + " seconds");
        }
    }
    if (!std::isfinite(v.outRadius))
        engine::json_record::Fail(j.at("outRadius"), "must be a finite number");
}

#undef DECANT_UI_DEFINE_FIELDS

// Written out by hand because there is a single field; the key must stay "CoinCount" whatever the
// member is called.
template <class J>
void from_json(const J& j, LotteryDefine& v) {
    engine::json_record::RequireObject(j);
    v = LotteryDefine();
    engine::json_record::Read(j, "CoinCount", v.CoinCount);
}

}  // namespace decant
