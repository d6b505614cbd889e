#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Easing curves: stateless maps from linear progress 0..1 to eased progress. Every curve returns
// exactly 0 at 0 and exactly 1 at 1, so a tween lands on its end values (and a yoyo back on its
// start values) without rounding drift. Back and elastic curves overshoot in between.
// clang-format off
enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// Eased progress for linear progress `t`; t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

// The enumerator's own spelling ("OutExpo"), as data assets name an ease.
std::string_view EaseName(Ease ease);
// The ease with that spelling; empty for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
