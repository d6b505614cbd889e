// Quality levels: named levels read from the data asset, clamped stepping, and what a lower
// level saves (particles emitted, halos, soft fringes of filled shapes).
#include "engine/quality_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/paths.h"

#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "support/engine_fixture.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

class QualitySettingsTest : public testsupport::EngineTest {
protected:
    // Installs levels 0 to 2. The values after each name are particle density, soft edges and
    // particle glow. The list is static state, so it holds for everything that runs after the
    // call.
    static void ThreeLevels() {
        QualitySettings::SetLevels(
            {{"Low", 0.25f, false, false}, {"Medium", 0.5f, true, false}, {"High", 1, true, true}});
    }
};

TEST_F(QualitySettingsTest, StartsAtTheFullLookAndStepsWithinTheLevels) {
    // The single level is the state before any SetLevels, so these checks must come before
    // ThreeLevels.
    EXPECT_EQ(QualitySettings::Levels().size(), 1u);
    EXPECT_TRUE(QualitySettings::softEdges());
    EXPECT_FLOAT_EQ(QualitySettings::particleDensity(), 1);
    ThreeLevels();
    // A new list selects its last level, index 2, so the increase below has nowhere to go.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::IncreaseLevel();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::DecreaseLevel();
    EXPECT_EQ(QualitySettings::Current().name, "Medium");
    EXPECT_FALSE(QualitySettings::particleGlow());
    // An index out of range is clamped: -5 becomes 0, the Low level.
    QualitySettings::SetQualityLevel(-5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(QualitySettings::softEdges());
    EXPECT_FLOAT_EQ(QualitySettings::particleDensity(), 0.25f);
}

TEST_F(QualitySettingsTest, LevelsReadFromJsonAndNameWhatIsMissing) {
    auto json = nlohmann::json::parse(R"({"name": "Low", "particleDensity": 0.5})");
    QualityLevel level = json.get<QualityLevel>();
    EXPECT_EQ(level.name, "Low");
    EXPECT_FLOAT_EQ(level.particleDensity, 0.5f);
    // Absent from the JSON, so it keeps its default of true; a missing name, below, throws
    // instead.
    EXPECT_TRUE(level.softEdges);
    EXPECT_THROW(nlohmann::json::parse(R"({"softEdges": false})").get<QualityLevel>(),
                 nlohmann::json::exception);
}

TEST_F(QualitySettingsTest, TheAssetNamesItsLevelsAndAMalformedOneNamesFileAndPath) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "data");
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before LoadLevels reads it. Each call replaces the earlier content.
    auto write = [&](const std::string& text) {
        std::ofstream(assets.path() / "data" / "QualitySettings.json") << text;
    };
    // The asset folder is global, so the old one is kept to be put back at the end.
    const std::filesystem::path previous = engine::Paths::AssetFolder();
    engine::Paths::SetAssetFolder(assets.path());
    QualitySettings::LoadLevels();  // no asset: the single full level stays
    EXPECT_EQ(QualitySettings::Levels().size(), 1u);

    write(R"({"levels": [{"name": "Low", "softEdges": false}, {"name": "High"}]})");
    QualitySettings::LoadLevels();
    ASSERT_EQ(QualitySettings::Levels().size(), 2u);
    EXPECT_EQ(QualitySettings::Current().name, "High");

    // The second entry, index 1, has no name, hence /levels/1 in the reported path.
    write(R"({"levels": [{"name": "Low"}, {"particleDensity": 0.5}]})");
    try {
        QualitySettings::LoadLevels();
        // Reached only when LoadLevels returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "a level without a name was taken";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "data/QualitySettings.json");
        EXPECT_NE(e.jsonPath().find("/levels/1"), std::string::npos) << e.jsonPath();
    }
    engine::Paths::SetAssetFolder(previous);
}

TEST_F(QualitySettingsTest, ParticleDensityScalesBurstsAndRates) {
    ParticleEmitterDef e;
    e.burst = 12;
    e.rate = 60;
    e.duration = 1;
    // Five seconds of life outlast the one simulated second, so no particle dies before the count.
    e.lifetimeMin = e.lifetimeMax = 5;
    e.maxParticles = 1000;
    ThreeLevels();
    QualitySettings::SetQualityLevel(0);
    auto* system = Scene::World().AddChild<ParticleSystem>(ParticleSystemDef{"Test", {e}});
    system->Play();
    // The burst gives 12 x 0.25 = 3 as soon as Play returns.
    EXPECT_EQ(system->particleCount(), 3);
    system->Simulate(1);
    // The rate adds 60 x 0.25 = 15 over the second, for 18 in all, give or take one.
    EXPECT_NEAR(system->particleCount(), 3 + 15, 1);
}

TEST_F(QualitySettingsTest, HardEdgesDropTheFringeOfFilledShapes) {
    const Vec2 square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    auto triangles = [&] {
        testsupport::RecordingRenderer renderer;
        DrawContext context{renderer, Affine2{}};
        FillPolygon(context, {}, square, Color::White());
        return renderer.geometry.at(0).indices.size() / 3;
    };
    // Must be measured before level 0 turns soft edges off.
    const size_t soft = triangles();
    ThreeLevels();
    QualitySettings::SetQualityLevel(0);
    const size_t hard = triangles();
    // Four corners without a fringe split into two triangles.
    EXPECT_EQ(hard, 2u);
    EXPECT_GT(soft, hard);
}

}  // namespace
}  // namespace engine
