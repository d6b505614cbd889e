// The liquid palette must stay apart side by side, for normal vision and for the common colour
// blindnesses: every pair of liquids (and the hidden-layer colour) is compared by CIEDE2000
// after simulating protanopia, deuteranopia and tritanopia with the Machado-Oliveira-Fernandes
// (2009) matrices at full severity, applied in linear RGB.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "board/game_content.h"
#include "engine/paths.h"
#include "support/board_assets.h"

namespace decant {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// CIELAB coordinates: L runs from 0 for black to 100 for white, a from green to red, b from blue
// to yellow; a and b are both 0 for a grey.
struct Lab {
    double L, a, b;
};

struct Vision {
    const char* name;
    Matrix matrix;
};
// Normal vision has to stay first, as the warm-colour test takes entry 0. Each matrix row adds up
// to about 1, so white and greys pass through nearly unchanged.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

// Below about 10 two flat colours side by side start to look alike to some players.
constexpr double kMinimumDistance = 12;

// Undoes the sRGB curve for a channel from 0 to 1, since the vision matrices and the XYZ sums hold
// for linear light: 0.5 becomes about 0.214.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(const engine::Color& color, const Matrix& m) {
    double rgb[3] = {Linear(color.r), Linear(color.g), Linear(color.b)};
    double s[3];
    for (int i = 0; i < 3; ++i) {
        // The matrices can leave the 0 to 1 range: pure red under protanopia gives a blue of
        // -0.003882, which becomes 0.
        s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    // The divisors are the sums of their rows, the D65 white point, so white gives x = y = z = 1
    // and therefore L = 100 with a = b = 0.
    double x = (0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2]) / 0.95047;
    double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    double z = (0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2]) / 1.08883;
    // The straight piece takes over near black, where a cube root would be too steep; at t = 0 it
    // gives 16/116, which makes L exactly 0.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Works in lightness, chroma and hue: corrects a, takes the three differences, divides each by a
// weight for that region of colour, and joins them with an extra term for blues.
double Ciede2000(const Lab& p, const Lab& q) {
    double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cMean = (c1 + c2) / 2;
    // g is 0.5 for greys and falls towards 0 as chroma grows, so a is stretched mainly for dull
    // colours.
    double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25, 7))));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    // A colour without chroma has no hue; 0 stands in, and the guards on c1p * c2p keep it out of
    // the hue difference.
    double h1 = c1p == 0 ? 0 : hue(p.b, a1), h2 = c2p == 0 ? 0 : hue(q.b, a2);
    double dL = q.L - p.L, dC = c2p - c1p, dh = 0;
    if (c1p * c2p != 0) {
        // Takes the short way round the circle: from 350 to 10 degrees, -340 becomes 20.
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    double lMean = (p.L + q.L) / 2, cMeanP = (c1p + c2p) / 2, hMean = h1 + h2;
    // With a grey in the pair the mean stays h1 + h2, which is simply the other colour's hue.
    // Otherwise 350 and 10 average to 0, not 180.
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    }
    double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
               0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    // A bell around hue 275, so the rotation term rt matters for blues and fades out elsewhere.
    double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    double rc = 2 * std::sqrt(std::pow(cMeanP, 7) / (std::pow(cMeanP, 7) + std::pow(25, 7)));
    double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    double sc = 1 + 0.045 * cMeanP, sh = 1 + 0.015 * cMeanP * t;
    double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data.
TEST(PaletteTest, TheColourDistanceMatchesPublishedValues) {
    // The three pairs reach different branches: saturated blues that need the rotation term, hues
    // on either side of 0 that need the wrap, and near-black colours where the lightness weight is
    // large.
    EXPECT_NEAR(Ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(Ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
    EXPECT_NEAR(Ciede2000({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

TEST(PaletteTest, LiquidsStayApartForNormalAndColourBlindVision) {
    // Set before loading, because the database is read from the asset folder.
    engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
    const PuzzleDatabase db = GameContent::LoadPuzzleDatabase();
    ASSERT_GE(db.Palette.size(), 12u);
    std::vector<engine::Color> colors = db.Palette;
    colors.push_back(db.PuzzleColor);  // a hidden layer must not pass for a liquid either
    double overall = 1e9;
    for (const Vision& vision : kVisions) {
        std::vector<Lab> labs;
        for (const engine::Color& c : colors)
            labs.push_back(ToLab(c, vision.matrix));
        double least = 1e9;
        size_t worstI = 0, worstJ = 0;
        for (size_t i = 0; i < labs.size(); ++i) {
            // The distance is symmetric, so each pair is measured once: 12 liquids and the hidden
            // colour make 78 pairs.
            for (size_t j = i + 1; j < labs.size(); ++j) {
                double d = Ciede2000(labs[i], labs[j]);
                if (d < least) {
                    least = d;
                    worstI = i;
                    worstJ = j;
                }
            }
        }
        overall = std::min(overall, least);
        RecordProperty(std::string("min_ciede2000_") + vision.name, std::to_string(least));
        std::printf("palette %-12s minimum CIEDE2000 %.2f (colours %zu and %zu)\n", vision.name,
                    least, worstI, worstJ);
        // An index equal to the palette's size means the hidden-layer colour, which was appended
        // last. A failure here does not stop the remaining visions.
        EXPECT_GE(least, kMinimumDistance)
            << vision.name << ": colours " << worstI << " and " << worstJ << " look alike";
    }
    RecordProperty("min_ciede2000", std::to_string(overall));
}

// Yellows, ambers, oranges and browns meet in one level and read alike on a small screen sooner
// than other hues: among themselves they keep a wider distance. Warm: a hue of 40 to 120 degrees
// (CIE LCh) with a chroma of at least 30.
constexpr double kMinimumWarmDistance = 25;

TEST(PaletteTest, WarmLiquidsStayFurtherApartForNormalVision) {
    engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
    const PuzzleDatabase db = GameContent::LoadPuzzleDatabase();
    const Matrix& normal = kVisions[0].matrix;
    std::vector<std::pair<size_t, Lab>> warm;
    const auto& palette = db.Palette;
    for (size_t i = 0; i < palette.size(); ++i) {
        const Lab lab = ToLab(palette[i], normal);
        // Brings atan2's -180 to 180 into 0 to 360, so -90 becomes 270 and cannot be confused with
        // a warm hue.
        const double hue = std::fmod(Degrees(std::atan2(lab.b, lab.a)) + 360, 360);
        if (hue >= 40 && hue <= 120 && std::hypot(lab.a, lab.b) >= 30)
            warm.emplace_back(i, lab);
    }
    // Guards against an empty comparison: with four warm colours the loop below checks at least
    // six pairs.
    ASSERT_GE(warm.size(), 4u) << "the palette's yellow, amber, orange and brown";
    double least = 1e9;
    for (size_t i = 0; i < warm.size(); ++i) {
        for (size_t j = i + 1; j < warm.size(); ++j) {
            const double d = Ciede2000(warm[i].second, warm[j].second);
            least = std::min(least, d);
            // Checked for each pair, so all the colours that are too close are listed, not just
            // the closest two.
            EXPECT_GE(d, kMinimumWarmDistance)
                << "colours " << warm[i].first << " and " << warm[j].first << " look alike";
        }
    }
    RecordProperty("min_ciede2000_warm", std::to_string(least));
    std::printf("palette warm minimum CIEDE2000 %.2f\n", least);
}

}  // namespace
}  // namespace decant
