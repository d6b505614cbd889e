/*
 * Maps linear progress to eased progress and translates between eases and their names. ApplyEase
 * settles the two ends itself and hands only values strictly between them to Inner, which works in
 * double; the result is narrowed to float last. Both name lookups use the enumerator's value as an
 * index into one table.
 */
#include "engine/ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;
// The customary overshoot of the back curves (about 10 %).
constexpr double kBackOvershoot = 1.70158;
// Period of the elastic curves as a fraction of the tween.
constexpr double kElasticPeriod = 0.3;

// Four parabolas of equal steepness, 7.5625 = 2.75 * 2.75, shifted so that neighbours meet at 1.
// At t = 1 / 2.75 the first gives 1 and the second 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 =
// 1. The added constants are the low points of the later bounces.
double OutBounce(double t) {
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double Elastic(double t, double period) {
    // The in-curve: a decaying sine that ends on 1 at t = 1 (mirrored for out).
    double s = period / 4;
    // At t = 1 the power is 1 and the sine's argument is -s * 2 * pi / period = -pi / 2, so the
    // result is 1. At t = 0 the factor is still 2^-10, so the curve starts near 0 but not on it.
    return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPiD / period);
}

// Curves between the exact ends; t is strictly inside 0..1.
double Inner(Ease ease, double t) {
    // The in-out cases squeeze the in-curve into the first half and its mirror image into the
    // second, meeting at 0.5. InOutQuad gives 2 * 0.0625 = 0.125 at t = 0.25 and -1 + 2.5 * 0.75 =
    // 0.875 at t = 0.75.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return std::pow(t - 1, 3) + 1;
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : std::pow(2 * t - 2, 3) / 2 + 1;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(t - 1, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 * t - 2, 4) / 2;
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return std::pow(t - 1, 5) + 1;
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * std::pow(t, 5) : std::pow(2 * t - 2, 5) / 2 + 1;
        case Ease::InSine:
            return 1 - std::cos(t * kPiD / 2);
        case Ease::OutSine:
            return std::sin(t * kPiD / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiD * t) - 1) / 2;
        case Ease::InExpo:
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : 1 - std::pow(2.0, -20 * t + 10) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            double u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would shrink the overshoot, so its constant
            // is raised to about 2.595 here.
            double s = kBackOvershoot * 1.525;
            double u = 2 * t;
            if (u < 1)
                return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic:
            return Elastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return 1 - Elastic(1 - t, kElasticPeriod);
        case Ease::InOutElastic: {
            // Each half runs at double speed, so a period of 0.45 in its own time lasts 0.225 of
            // the whole tween.
            double period = kElasticPeriod * 1.5;
            return t < 0.5 ? Elastic(2 * t, period) / 2 : 1 - Elastic(2 - 2 * t, period) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (OutBounce(2 * t - 1) + 1) / 2;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer; it moves
    // linearly.
    return t;
}

// The order must match the enumerators in Ease, since names are found by index. A missing entry
// would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
    "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce", "InOutBounce",
};

}  // namespace

// The first test is written as a negation so that NaN, which fails every comparison, yields 0 as
// well.
float ApplyEase(Ease ease, float t) {
    // Exact ends by construction: expo and elastic formulas only approach them.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return float(Inner(ease, t));
}

std::string_view EaseName(Ease ease) {
    int i = int(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact and case-sensitive: "OutExpo" is found, "outexpo" is not.
    for (int i = 0; i < kEaseCount; ++i) {
        if (kNames[i] == name)
            return Ease(i);
    }
    return std::nullopt;
}

}  // namespace engine
