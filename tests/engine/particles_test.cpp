/*
 * Tests particle systems from template to drawn geometry. Emitters are built in code or read from
 * JSON, Play starts them, Simulate advances them by a given time, and DrawTree hands one batch of
 * vertices to a recording renderer. The tests fix the random ranges so that positions and counts
 * can be computed exactly. The last two cover what the JSON reader accepts and how it reports
 * errors.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene.h"
#include "support/engine_fixture.h"
#include "support/recording_renderer.h"

namespace engine {
namespace {

// A baseline without randomness: equal minimum and maximum values, no spread and no gravity, so a
// particle goes straight up at speed 2 for one second. Tests override just what they examine.
ParticleEmitterDef Emitter() {
    ParticleEmitterDef e;
    e.lifetimeMin = e.lifetimeMax = 1;
    e.speedMin = e.speedMax = 2;
    e.angle = 90;
    e.spread = 0;
    e.gravity = {0, 0};
    e.maxParticles = 100;
    return e;
}

class ParticlesTest : public testsupport::EngineTest {
protected:
    ParticleSystem& Make(std::vector<ParticleEmitterDef> emitters) {
        ParticleSystemDef def;
        def.name = "Test";
        def.emitters = std::move(emitters);
        // The system is added to the world tree, which owns it, so the returned reference stays
        // valid while the scene does.
        return *Scene::World().AddChild<ParticleSystem>(def);
    }
};

TEST_F(ParticlesTest, ABurstStartsAtOnceAndDiesAfterItsLifetime) {
    ParticleEmitterDef burst = Emitter();
    burst.burst = 12;
    burst.duration = 0;
    ParticleSystem& system = Make({burst});
    // The position is set before Play because the burst is emitted there at once, before any time
    // is simulated.
    system.SetPosition({3, 4, 0});
    system.Play();
    ASSERT_EQ(system.particleCount(), 12);
    for (const auto& p : system.particles())
        EXPECT_EQ(p.position, Vec2(3, 4));
    system.Simulate(0.5f);
    for (const auto& p : system.particles())
        EXPECT_NEAR(p.position.y, 5, 1e-4) << "straight up at 2 units a second";
    // The age is now 0.5 + 0.6 = 1.1, past the lifetime of 1.
    system.Simulate(0.6f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticlesTest, ARateEmitsOverItsDurationOnlyAndRespectsTheCap) {
    ParticleEmitterDef stream = Emitter();
    stream.rate = 30;
    stream.duration = 1;
    // A lifetime of 5 outlasts the 2 simulated seconds, so no particle expires and the count
    // equals the number emitted.
    stream.lifetimeMin = stream.lifetimeMax = 5;
    ParticleSystem& system = Make({stream});
    system.Play();
    for (int i = 0; i < 120; ++i)
        system.Simulate(1 / 60.0f);
    // The margin of one allows for rounding in the sum of 1/60 steps near the end of the emission.
    EXPECT_NEAR(system.particleCount(), 30, 1) << "30 a second for one second";
    EXPECT_FALSE(system.IsEmitting());

    ParticleEmitterDef capped = stream;
    capped.maxParticles = 10;
    ParticleSystem& small = Make({capped});
    small.Play();
    // One second at 30 a second would give 30 particles in a single step; the cap holds it at 10.
    small.Simulate(1);
    EXPECT_EQ(small.particleCount(), 10);
}

TEST_F(ParticlesTest, GravityBendsAndColourAndSizeFollowTheLife) {
    ParticleEmitterDef e = Emitter();
    e.burst = 1;
    e.speedMin = e.speedMax = 0;
    e.gravity = {0, -10};
    e.colorStart = Color(1, 0, 0, 1);
    e.colorEnd = Color(0, 0, 1, 0);
    e.sizeStart = 1;
    e.sizeEnd = 0;
    ParticleSystem& system = Make({e});
    system.Play();
    // The half second is one step: the velocity first becomes -10 * 0.5 = -5, and the particle
    // then moves by -5 * 0.5 = -2.5.
    system.Simulate(0.5f);
    ASSERT_EQ(system.particleCount(), 1);
    EXPECT_NEAR(system.particles()[0].position.y, -2.5f, 1e-4) << "v = g t, y = g t^2 / 2";

    // Half-way through its life the particle is drawn half red, half blue, half size.
    testsupport::RecordingRenderer renderer;
    // 100 pixels a unit, so sizes in the recorded vertices are in pixels.
    DrawContext context{renderer, Affine2::Scale({100, 100})};
    system.DrawTree(context);
    ASSERT_EQ(renderer.geometry.size(), 1u) << "one batch per system";
    // Vertex 0 is the middle of the particle and vertex 1 lies on its rim. The colour is read from
    // the middle.
    const Vertex& centre = renderer.geometry[0].vertices[0];
    EXPECT_NEAR(centre.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(centre.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(centre.color.a, 0.5f, 1e-3);
    const Vertex& rim = renderer.geometry[0].vertices[1];
    // The size has shrunk from 1 to 0.5, so the radius is 0.25 units, or 25 pixels.
    EXPECT_NEAR((rim.position - centre.position).Length(), 25, 0.5f) << "radius: half of 0.5 units";
}

TEST_F(ParticlesTest, TheTintColoursOnlyTintedEmittersAndPlayingAgainStartsOver) {
    ParticleEmitterDef tinted = Emitter();
    tinted.burst = 1;
    tinted.tinted = true;
    tinted.colorEnd = Color::White();
    ParticleEmitterDef plain = tinted;
    // The two emitters differ in this flag alone, so any difference in colour comes from the tint.
    plain.tinted = false;
    ParticleSystem& system = Make({tinted, plain});
    system.SetTint(Color(0, 1, 0, 1));
    system.Play();
    testsupport::RecordingRenderer renderer;
    DrawContext context{renderer, Affine2::Scale({100, 100})};
    system.DrawTree(context);
    ASSERT_EQ(renderer.geometry.size(), 1u);
    std::vector<Color> centres;
    for (const Vertex& v : renderer.geometry[0].vertices) {
        // Keeps the fully opaque vertices, leaving out those that fade.
        if (v.color.a == 1)
            centres.push_back(v.color);
    }
    EXPECT_TRUE(std::count(centres.begin(), centres.end(), Color(0, 1, 0, 1)) > 0);
    EXPECT_TRUE(std::count(centres.begin(), centres.end(), Color::White()) > 0);

    // Stopping with true also removes the live particles. Playing again then gives one from each
    // emitter, not a sum with the old ones.
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    EXPECT_EQ(system.particleCount(), 2);
}

TEST_F(ParticlesTest, TemplatesReadFromJsonAndNameWhatIsWrong) {
    auto def = nlohmann::json::parse(R"({"name": "Burst", "emitters": [
        {"burst": 5, "shape": "star", "colorStart": "#FF000080", "gravity": [0, -2],
         "offset": [0, 1], "palette": ["#00FF00"]}]})")
                   .get<ParticleSystemDef>();
    EXPECT_EQ(def.name, "Burst");
    ASSERT_EQ(def.emitters.size(), 1u);
    EXPECT_EQ(def.emitters[0].burst, 5);
    EXPECT_EQ(def.emitters[0].shape, ParticleShape::Star);
    // The last hex pair is alpha: 80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(def.emitters[0].colorStart.a, 0.5f, 0.01f);
    EXPECT_EQ(def.emitters[0].gravity, Vec2(0, -2));
    EXPECT_EQ(def.emitters[0].offset, Vec2(0, 1));
    EXPECT_EQ(def.emitters[0].palette.size(), 1u);

    // An unknown shape name, a colour that is not in hex form and a vector with one number instead
    // of two.
    for (const char* bad :
         {R"({"emitters": [{"shape": "blob"}]})", R"({"emitters": [{"colorStart": "red"}]})",
          R"({"emitters": [{"gravity": [1]}]})"}) {
        try {
            (void)nlohmann::json::parse(bad).get<ParticleSystemDef>();
            // Reached when nothing was thrown. The failure is not fatal, so the remaining texts
            // are still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find("/emitters/0"), std::string::npos) << e.what();
        }
    }
}

// Counts past what a frame can draw are refused where they are read, naming the member and the
// limit: a maxParticles of 2147483647 once asked for a 120 GB allocation, and 100,000 emitters
// hung the start-up.
TEST_F(ParticlesTest, CountsAndRatesPastTheirLimitsAreRefused) {
    struct Case {
        std::string json;
        const char* path;
        const char* what;
    };
    // Built in code because a literal with 100000 entries would be unreadable.
    nlohmann::json manyEmitters = {{"emitters", nlohmann::json::array()}};
    for (int i = 0; i < 100000; ++i)
        manyEmitters["emitters"].push_back(nlohmann::json::object());
    // 9e95 has no fraction but fits no integer type, so it is refused as a whole number. 1e39 is
    // finite as a double and becomes infinite as a float; that error names the emitter, not the
    // member.
    const Case cases[] = {
        {R"({"emitters": [{"maxParticles": 2147483647}]})", "/emitters/0/maxParticles",
         "more than the limit of 4096"},
        {R"({"emitters": [{"maxParticles": 9e95}]})", "/emitters/0/maxParticles", "whole number"},
        {R"({"emitters": [{"burst": 5000}]})", "/emitters/0/burst", "from 0 to 4096"},
        {R"({"emitters": [{"rate": 1e9}]})", "/emitters/0/rate", "from 0 to 10000"},
        {R"({"emitters": [{"lifetimeMax": 1e30}]})", "/emitters/0/lifetimeMax", "seconds"},
        {R"({"emitters": [{"speedMax": 1e39}]})", "/emitters/0", "finite"},
        {manyEmitters.dump(), "/emitters", "100000 emitters, more than the limit of 32"},
    };
    for (const Case& c : cases) {
        // The text is cut to 80 characters because the last case runs to hundreds of thousands.
        SCOPED_TRACE(c.json.substr(0, 80));
        try {
            (void)nlohmann::json::parse(c.json).get<ParticleSystemDef>();
            ADD_FAILURE() << "accepted";
        } catch (const nlohmann::json::exception& e) {
            // The parentheses make the path match in full: "/emitters" alone would also be found
            // inside "/emitters/0/burst".
            EXPECT_NE(std::string(e.what()).find(std::string("(") + c.path + ")"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
