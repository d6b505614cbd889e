/*
 * Reads particle effects from JSON, moves their particles and draws each system as one triangle
 * mesh. The JSON readers fill the definition structs and refuse values out of range, so the
 * simulation can use counts and rates without checking them again. Play fires the bursts, then
 * each Update calls Simulate, which ages and moves the live particles, drops the dead and emits
 * new ones at the rate. The emitters of a system share one particle list, and each particle keeps
 * the index of its emitter to find its settings. DrawSelf rebuilds the mesh from that list each
 * time and changes no particle.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/quality_settings.h"
#include "engine/time.h"

namespace engine {

namespace {

// A particle's mesh at most: a glow fan of 8 points and a feathered fan of kMaxRing.
constexpr int kMaxRing = 10;
// The glow takes a centre and 8 rim points, 9 vertices; the body takes a centre, 10 ring points
// and 10 feather points, 21. That makes 30 vertices a particle.
constexpr size_t kMeshVerticesPerParticle = (1 + 8) + (1 + 2 * kMaxRing);
// A ring edge of the body costs 9 indices: one fan triangle and the two triangles of its feather.
// With the glow's 24 that makes 114 a particle. A shape with more points or layers needs these two
// constants raised.
constexpr size_t kMeshIndicesPerParticle = 8 * 3 + kMaxRing * 9;

Color ColorFromJson(const nlohmann::json& json) {
    if (!json.is_string())
        throw nlohmann::json::type_error::create(302, "a colour is a \"#RRGGBB[AA]\" text", &json);
    std::string text = json.get<std::string>();
    // The length counts the "#": 7 characters give a colour without alpha, 9 one with it.
    if (text.size() != 7 && text.size() != 9)
        throw nlohmann::json::type_error::create(302, "a colour is a \"#RRGGBB[AA]\" text", &json);
    return Color::Hex(text);
}

Vec2 Vec2FromJson(const nlohmann::json& json) {
    if (!json.is_array() || json.size() != 2)
        throw nlohmann::json::type_error::create(302, "a vector is [x, y]", &json);
    return {json[0].get<float>(), json[1].get<float>()};
}

// Hands the offending value to nlohmann, which can then put its place in the document into the
// message.
[[noreturn]] void Refuse(const nlohmann::json& json, const std::string& what) {
    throw nlohmann::json::type_error::create(302, what, &json);
}

// Reads a member if it is there. A missing key leaves `value` alone, so the struct's default
// stands, but an explicit null counts as a wrong type and throws.
template <class T>
void Optional(const nlohmann::json& json, const char* key, T& value) {
    auto it = json.find(key);
    if (it == json.end())
        return;
    // Only int goes through this check. A number written as 2.0 is refused like 2.5, since the
    // parser stores both as floating point.
    if constexpr (std::is_same_v<T, int>) {
        // A cast of an out-of-range number to int is undefined: check before converting.
        if (!it->is_number_integer() || it->template get<int64_t>() < INT32_MIN ||
            it->template get<int64_t>() > INT32_MAX)
            Refuse(*it, "expected a whole number, got " + it->dump());
    }
    value = it->template get<T>();
}

// Each emitter is drawn every frame it lives: its count and rates must stay within what a frame
// can draw, and every number must be finite.
void CheckLimits(const nlohmann::json& json, const ParticleEmitterDef& e) {
    // Points the error at the member itself, or at the whole emitter when the key is absent and
    // `at` would throw an error of its own.
    auto require = [&](const char* key, bool ok, const std::string& limit) {
        if (!ok)
            Refuse(json.contains(key) ? json.at(key) : json, std::string(key) + " " + limit);
    };
    // There is no lower bound to check, as the caller has already raised a negative count to 0.
    require("maxParticles", e.maxParticles <= kMaxParticlesPerEmitter,
            "is more than the limit of " + std::to_string(kMaxParticlesPerEmitter));
    require("burst", e.burst >= 0 && e.burst <= kMaxParticlesPerEmitter,
            "must be from 0 to " + std::to_string(kMaxParticlesPerEmitter));
    require("rate", std::isfinite(e.rate) && e.rate >= 0 && e.rate <= kMaxEmitRate,
            "must be from 0 to " + std::to_string(int(kMaxEmitRate)) + " a second");
    for (auto [key, value] : {std::pair{"duration", e.duration},
                              {"lifetimeMin", e.lifetimeMin},
                              {"lifetimeMax", e.lifetimeMax}}) {
        require(key, std::isfinite(value) && value >= 0 && value <= kMaxParticleSeconds,
                "must be from 0 to " + std::to_string(int(kMaxParticleSeconds)) + " seconds");
    }
    // These have no fixed range, but one infinity or NaN would spread through positions and sizes
    // into the mesh. The loop carries no keys, so the error names the emitter as a whole.
    for (float value : {e.speedMin, e.speedMax, e.angle, e.spread, e.drag, e.sizeStart, e.sizeEnd,
                        e.sizeJitter, e.spinMin, e.spinMax, e.glow, e.offset.x, e.offset.y,
                        e.spawnSize.x, e.spawnSize.y, e.gravity.x, e.gravity.y}) {
        if (!std::isfinite(value))
            Refuse(json, "every number of an emitter must be finite");
    }
}

Color Mix(Color a, Color b, float t) {
    return Lerp(a, b, t);
}

// Soft edge of a drawn particle, in screen pixels: enough to stay smooth without blurring.
constexpr float kFeather = 1.5f;

}  // namespace

void RequireObject(const nlohmann::json& json, const char* what) {
    if (!json.is_object())
        Refuse(json, std::string(what) + " is an object, not " + json.type_name());
}

// Members are read first, then repaired, then checked, so the limits apply to the values that will
// really be used. If anything throws, `e` is left partly filled.
void from_json(const nlohmann::json& json, ParticleEmitterDef& e) {
    RequireObject(json, "an emitter");
    Optional(json, "duration", e.duration);
    Optional(json, "loop", e.loop);
    Optional(json, "rate", e.rate);
    Optional(json, "burst", e.burst);
    Optional(json, "maxParticles", e.maxParticles);
    Optional(json, "lifetimeMin", e.lifetimeMin);
    Optional(json, "lifetimeMax", e.lifetimeMax);
    Optional(json, "speedMin", e.speedMin);
    Optional(json, "speedMax", e.speedMax);
    Optional(json, "angle", e.angle);
    Optional(json, "spread", e.spread);
    Optional(json, "drag", e.drag);
    Optional(json, "tinted", e.tinted);
    Optional(json, "sizeStart", e.sizeStart);
    Optional(json, "sizeEnd", e.sizeEnd);
    Optional(json, "sizeJitter", e.sizeJitter);
    Optional(json, "spinMin", e.spinMin);
    Optional(json, "spinMax", e.spinMax);
    Optional(json, "glow", e.glow);
    if (auto it = json.find("offset"); it != json.end())
        e.offset = Vec2FromJson(*it);
    if (auto it = json.find("spawnSize"); it != json.end())
        e.spawnSize = Vec2FromJson(*it);
    if (auto it = json.find("gravity"); it != json.end())
        e.gravity = Vec2FromJson(*it);
    if (auto it = json.find("colorStart"); it != json.end())
        e.colorStart = ColorFromJson(*it);
    if (auto it = json.find("colorEnd"); it != json.end())
        e.colorEnd = ColorFromJson(*it);
    if (auto it = json.find("palette"); it != json.end()) {
        if (!it->is_array())
            throw nlohmann::json::type_error::create(302, "a palette is a list of colours", &*it);
        // A given palette replaces the one already in `e` instead of adding to it; an empty list
        // means white particles.
        e.palette.clear();
        for (const auto& color : *it)
            e.palette.push_back(ColorFromJson(color));
    }
    if (auto it = json.find("shape"); it != json.end()) {
        std::string shape = it->get<std::string>();
        if (shape == "circle")
            e.shape = ParticleShape::Circle;
        else if (shape == "square")
            e.shape = ParticleShape::Square;
        else if (shape == "star")
            e.shape = ParticleShape::Star;
        else
            throw nlohmann::json::type_error::create(
                302, "shape is \"circle\", \"square\" or \"star\", not \"" + shape + "\"", &*it);
    }
    // A negative count becomes 0, which also keeps the constructor's cast to size_t from turning
    // it into a huge reservation.
    e.maxParticles = std::max(e.maxParticles, 0);
    // Raises the maximum to the minimum: an emitter that sets only lifetimeMin to 3 would
    // otherwise keep the default maximum of 1 and have a reversed range.
    e.lifetimeMax = std::max(e.lifetimeMax, e.lifetimeMin);
    CheckLimits(json, e);
}

void from_json(const nlohmann::json& json, ParticleSystemDef& system) {
    RequireObject(json, "a particle system");
    Optional(json, "name", system.name);
    system.emitters.clear();
    // The count is checked before the emitters are converted, so an oversized list is refused
    // without building it. A value that is not an array passes this check and is refused by the
    // conversion below.
    if (auto it = json.find("emitters"); it != json.end()) {
        if (it->is_array() && it->size() > kMaxEmittersPerSystem) {
            Refuse(*it, std::to_string(it->size()) + " emitters, more than the limit of " +
                            std::to_string(kMaxEmittersPerSystem));
        }
        system.emitters = it->get<std::vector<ParticleEmitterDef>>();
    }
}

// The base class is initialised before m_def, so the name is read from `def` before it is moved
// away.
ParticleSystem::ParticleSystem(ParticleSystemDef def)
    : Node(def.name.empty() ? "ParticleSystem" : def.name), m_def(std::move(def)) {
    // Emit keeps each emitter within its maxParticles, so this sum is the most the list can hold
    // and it does not grow while playing. DrawSelf sizes its buffers from the same capacity.
    size_t capacity = 0;
    for (const auto& e : m_def.emitters)
        capacity += size_t(e.maxParticles);
    m_particles.reserve(capacity);
    m_owed.assign(m_def.emitters.size(), 0);
    // Gives each system its own sequence. The multiplier is odd, so ids that differ in their low
    // 32 bits still differ after the cut to 32 bits. A later call to Seed replaces this.
    Seed(uint32_t(id() * 2654435761u));
}

// Restarts the clock and forgets fractions owed from an earlier run. Particles still alive count
// against maxParticles, so a replay may burst with fewer. A system with only bursts still reports
// that it is emitting until its longest duration has passed.
void ParticleSystem::Play() {
    m_time = 0;
    m_emitting = true;
    std::fill(m_owed.begin(), m_owed.end(), 0.0f);
    // The quality setting thins out bursts here and rates in Simulate. A burst of 25 at density
    // 0.5 is 12.5, which lround takes to 13.
    const float density = QualitySettings::particleDensity();
    for (int i = 0; i < int(m_def.emitters.size()); ++i)
        Emit(i, int(std::lround(float(m_def.emitters[size_t(i)].burst) * density)));
}

void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

// Each call advances m_random, so adding or moving a draw changes the effect that a given seed
// produces. The state must not be 0, since the shifts would keep it there; Seed turns 0 into 1.
float ParticleSystem::RandomRange(float min, float max) {
    // xorshift32: fast, seedable, and apart from the game's random source.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // The upper 24 bits fit a float exactly, so `unit` runs from 0 to just under 1.
    float unit = float(m_random >> 8) / float(1u << 24);
    return min + (max - min) * unit;
}

// Adds up to `count` particles, limited by the room this emitter has left. With maxParticles 64
// and 60 alive, a request for 10 adds 4, and the other 6 are dropped, not owed for later.
void ParticleSystem::Emit(int emitterIndex, int count) {
    const ParticleEmitterDef& e = m_def.emitters[size_t(emitterIndex)];
    Vec2 origin = position().xy();
    int alive = 0;
    for (const Particle& p : m_particles)
        alive += p.emitter == emitterIndex;
    count = std::min(count, e.maxParticles - alive);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.emitter = emitterIndex;
        p.position = origin + e.offset +
                     Vec2(RandomRange(-0.5f, 0.5f) * e.spawnSize.x,
                          RandomRange(-0.5f, 0.5f) * e.spawnSize.y);
        // Half the spread lies on each side of the angle: 90 with a spread of 30 gives directions
        // from 75 to 105 degrees.
        float angle = (e.angle + RandomRange(-0.5f, 0.5f) * e.spread) * kDeg2Rad;
        float speed = RandomRange(e.speedMin, e.speedMax);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        // A lifetime of 0 is allowed in a definition, and DrawSelf divides by the lifetime, so it
        // is kept above zero.
        p.lifetime = std::max(RandomRange(e.lifetimeMin, e.lifetimeMax), 1e-3f);
        // A jitter of 0.2 gives factors from 0.8 to 1.2, fixed for the particle's life.
        p.size = 1 + RandomRange(-1, 1) * e.sizeJitter;
        p.rotation = RandomRange(0, 360);
        p.spin = RandomRange(e.spinMin, e.spinMax);
        if (!e.palette.empty()) {
            // With three colours the range from 0 to 3 truncates to 0, 1 or 2. The min holds the
            // index inside the palette whatever the rounding does.
            size_t pick =
                std::min(size_t(RandomRange(0, float(e.palette.size()))), e.palette.size() - 1);
            p.color = e.palette[pick];
        }
        m_particles.push_back(p);
    }
}

// The order matters: dead particles leave before emission, so their places are free in the same
// step, and new ones are added after the movement, so they are first seen at their spawn point
// with age 0. A step of zero or less changes nothing.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    for (Particle& p : m_particles) {
        const ParticleEmitterDef& e = m_def.emitters[size_t(p.emitter)];
        p.age += seconds;
        p.velocity += e.gravity * seconds;
        // With drag 2, a step of 0.1 seconds keeps 0.8 of the velocity. A step of 1 second would
        // give -1, and the max stops the particle instead of throwing it backwards.
        if (e.drag > 0)
            p.velocity = p.velocity * std::max(0.0f, 1 - e.drag * seconds);
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // A stopped system still moves and ages its remaining particles above; it just adds none.
    if (!m_emitting)
        return;
    float before = m_time;
    m_time += seconds;
    bool anyLeft = false;
    for (int i = 0; i < int(m_def.emitters.size()); ++i) {
        const ParticleEmitterDef& e = m_def.emitters[size_t(i)];
        // Counts only the part of the step inside the duration. With a duration of 1 and a step
        // from 0.9 to 1.1, the span is 0.1; on the next step both ends are 1 and the span is 0.
        float end = e.loop ? m_time : std::min(m_time, e.duration);
        float span = std::max(0.0f, end - std::min(before, end));
        if (e.rate > 0 && span > 0) {
            float& owed = m_owed[size_t(i)];
            // Carries fractions between frames so that low rates are not lost. A rate of 50 at
            // full density over 0.016 seconds owes 0.8 and emits nothing; the next such step makes
            // 1.6, emits one and keeps 0.6.
            owed += e.rate * QualitySettings::particleDensity() * span;
            int whole = int(owed);
            owed -= float(whole);
            Emit(i, whole);
        }
        // The system goes on emitting while at least one emitter loops or has time left, even one
        // with a rate of 0.
        anyLeft = anyLeft || e.loop || m_time < e.duration;
    }
    m_emitting = anyLeft;
}

// Node skips this while the system is inactive in the hierarchy, so particles then stand still
// instead of ageing unseen.
void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::DrawSelf(DrawContext& context) {
    if (m_particles.empty())
        return;
    const Affine2& m = context.toScreen;
    // The root of the determinant is the mean scale: 100 by 400 pixels a unit gives 200. The abs
    // allows for a mirrored axis, which makes the determinant negative.
    float pixelsPerUnit = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    if (m_vertices.capacity() == 0) {
        // Room for every particle the system may hold: the buffers are made once, not grown
        // frame after frame as a burst spreads.
        m_vertices.reserve(m_particles.capacity() * kMeshVerticesPerParticle);
        m_indices.reserve(m_particles.capacity() * kMeshIndicesPerParticle);
    }
    m_vertices.clear();
    m_indices.clear();
    auto vertex = [&](Vec2 at, Color color) {
        m_vertices.push_back({at, color, {}});
        return int(m_vertices.size()) - 1;
    };
    // A fan from `centre` over `ring` points, with a feathered rim fading to clear.
    auto fan = [&](Vec2 centre, const Vec2* ring, int count, Color inner, Color rim,
                   float feather) {
        int c = vertex(centre, inner);
        int first = int(m_vertices.size());
        for (int k = 0; k < count; ++k)
            vertex(ring[k], rim);
        // The modulo joins the last ring point back to the first and closes the fan.
        for (int k = 0; k < count; ++k)
            m_indices.insert(m_indices.end(), {c, first + k, first + (k + 1) % count});
        // Shapes without a soft edge end here and add no rim vertices.
        if (feather <= 0)
            return;
        int outer = int(m_vertices.size());
        for (int k = 0; k < count; ++k) {
            Vec2 out = ring[k] - centre;
            float length = out.Length();
            // Moves the point straight out from the centre by `feather` pixels. A ring point lying
            // on the centre has no direction, so it stays put and nothing is divided by zero.
            Vec2 push = length > 0 ? out * (feather / length) : Vec2();
            vertex(ring[k] + push, rim.WithAlpha(0));
        }
        for (int k = 0; k < count; ++k) {
            int a = first + k, b = first + (k + 1) % count;
            int oa = outer + k, ob = outer + (k + 1) % count;
            // The strip between a ring edge and its outer copy is a quad, split into two triangles
            // along a to ob.
            m_indices.insert(m_indices.end(), {a, oa, ob, a, ob, b});
        }
    };

    // One buffer serves both glow and body: `fan` copies the points into the mesh before the next
    // shape overwrites them. No shape may write more than kMaxRing points.
    Vec2 ring[kMaxRing];
    for (const Particle& p : m_particles) {
        const ParticleEmitterDef& e = m_def.emitters[size_t(p.emitter)];
        float t = Clamp01(p.age / p.lifetime);
        Color color = Mix(e.colorStart, e.colorEnd, t) * p.color;
        if (e.tinted)
            color = color * m_tint;
        color.a *= context.alpha;
        float size = Lerp(e.sizeStart, e.sizeEnd, t) * p.size * pixelsPerUnit;
        // Skips what would barely show, along with sizes that jitter has made negative. A particle
        // shrinking from 10 pixels to 0 is dropped for its last 2 percent of life.
        if (color.a <= 0.003f || size <= 0.2f)
            continue;
        Vec2 centre = m.Apply(p.position);
        float radius = size / 2;
        // Goes into the mesh before the body so that the body lies on top. It fades from 35
        // percent of the alpha at the centre to clear at its rim, so it needs no feather.
        if (e.glow > 0 && QualitySettings::particleGlow()) {
            float glow = radius * e.glow;
            for (int k = 0; k < 8; ++k) {
                float a = 2 * kPi * float(k) / 8;
                ring[k] = centre + Vec2(std::cos(a), std::sin(a)) * glow;
            }
            fan(centre, ring, 8, color.WithAlpha(color.a * 0.35f), color.WithAlpha(0), 0);
        }
        float turn = p.rotation * kDeg2Rad;
        switch (e.shape) {
            case ParticleShape::Circle: {
                // Small circles make do with 6 points; above a radius of 6 pixels the corners
                // would show, so they get 10.
                int count = radius > 6 ? 10 : 6;
                for (int k = 0; k < count; ++k) {
                    float a = 2 * kPi * float(k) / float(count);
                    ring[k] = centre + Vec2(std::cos(a), std::sin(a)) * radius;
                }
                fan(centre, ring, count, color, color, kFeather);
                break;
            }
            case ParticleShape::Square: {
                // Confetti: a flat paper strip twisting as it falls.
                float squash = 0.35f + 0.65f * std::abs(std::cos(turn * 1.7f));
                Vec2 ax(std::cos(turn) * radius, std::sin(turn) * radius);
                Vec2 ay(-std::sin(turn) * radius * 0.6f * squash,
                        std::cos(turn) * radius * 0.6f * squash);
                // The corners go round the outline in order; swapping two would make the fan fold
                // over itself.
                ring[0] = centre - ax - ay;
                ring[1] = centre + ax - ay;
                ring[2] = centre + ax + ay;
                ring[3] = centre - ax + ay;
                fan(centre, ring, 4, color, color, 0);
                break;
            }
            case ParticleShape::Star: {
                for (int k = 0; k < 10; ++k) {
                    float a = turn + kPi / 2 + 2 * kPi * float(k) / 10;
                    // Even points are the five tips and odd ones the notches at 45 percent of the
                    // radius. The outline is concave, but each point can be reached straight from
                    // the centre, so a fan still fills it.
                    float r = k % 2 == 0 ? radius : radius * 0.45f;
                    ring[k] = centre + Vec2(std::cos(a), std::sin(a)) * r;
                }
                fan(centre, ring, 10, color, color, kFeather * 0.7f);
                break;
            }
        }
    }
    // Nothing is sent when all the particles were too faint or too small.
    if (!m_indices.empty())
        context.renderer.DrawGeometry(m_vertices, m_indices, nullptr);
}

}  // namespace engine
