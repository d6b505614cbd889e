#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/render.h"

// A small particle system: emitters with a start burst and a rate, particles with a lifetime,
// speed, gravity, drag, spin and colour and size over their life, drawn as one batch of
// triangles per system. Particles live in world space once emitted, so moving the system (or its
// parent) afterwards does not drag them along.
namespace engine {

enum class ParticleShape : uint8_t { Circle, Square, Star };

// What one effect may ask for; a definition past these is refused when it is read (naming the
// member), since every particle is drawn each frame it lives.
inline constexpr int kMaxParticlesPerEmitter = 4096;
inline constexpr size_t kMaxEmittersPerSystem = 32;
inline constexpr float kMaxEmitRate = 10000;       // particles a second
inline constexpr float kMaxParticleSeconds = 600;  // duration and lifetimes

struct ParticleEmitterDef {
    float duration = 1;  // seconds of emission at `rate`
    bool loop = false;   // emit for ever (until Stop)
    float rate = 0;      // particles per second while emitting
    int burst = 0;       // particles at once when the system starts
    int maxParticles = 64;
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 1;        // units per second
    float angle = 90;                        // degrees, direction of emission (90: up)
    float spread = 360;                      // degrees around `angle`
    Vec2 offset{0, 0};                       // centre of the spawn box from the system
    Vec2 spawnSize{0, 0};                    // particles start anywhere in this box
    Vec2 gravity{0, -9.8f};                  // units per second squared
    float drag = 0;                          // fraction of the velocity lost per second
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0);
    // Each particle takes one of these (times the colour over life) instead of white; empty: white.
    std::vector<Color> palette;
    bool tinted = false;  // multiplied by the system's tint (the colour of what burst)
    float sizeStart = 0.1f, sizeEnd = 0;  // units across
    float sizeJitter = 0;                 // a particle's size varies by up to this fraction
    float spinMin = 0, spinMax = 0;       // degrees per second
    ParticleShape shape = ParticleShape::Circle;
    float glow = 0;  // a soft halo this many times the particle's size; 0: none
};

struct ParticleSystemDef {
    std::string name;  // the pool of systems made from this template carries it
    std::vector<ParticleEmitterDef> emitters;
};

// "#RRGGBB[AA]" colours, angles in degrees; every member optional. Throws nlohmann's
// exceptions (with their JSON path) on a wrong type or an unknown shape.
void from_json(const nlohmann::json& json, ParticleEmitterDef& emitter);
// An object, or a type error naming the value's place; so is each emitter.
void from_json(const nlohmann::json& json, ParticleSystemDef& system);

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleSystemDef def);

    const ParticleSystemDef& definition() const { return m_def; }
    // Starts emitting from the system's world position (bursts first). Particles still alive
    // from an earlier play keep going; Clear them first for a fresh start.
    void Play();
    // No more emission; with `clear`, the live particles vanish too.
    void Stop(bool clear = false);
    void Clear();
    bool IsEmitting() const { return m_emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_emitting || !m_particles.empty(); }
    int particleCount() const { return int(m_particles.size()); }
    void SetTint(Color tint) { m_tint = tint; }
    Color tint() const { return m_tint; }
    // Seeds the system's own random source (kept apart from the game's, so effects never change
    // what a replay draws).
    void Seed(uint32_t seed) { m_random = seed ? seed : 1; }

    // Advances by `seconds` (Update does it with the scaled frame time).
    void Simulate(float seconds);
    void Update() override;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
        float size = 1;  // the size over life is multiplied by this
        float rotation = 0, spin = 0;
        Color color = Color::White();
        int emitter = 0;
    };
    const std::vector<Particle>& particles() const { return m_particles; }

protected:
    void DrawSelf(DrawContext& context) override;

private:
    void Emit(int emitterIndex, int count);
    float RandomRange(float min, float max);

    ParticleSystemDef m_def;
    std::vector<Particle> m_particles;
    std::vector<float> m_owed;  // fractional particles each emitter still owes at its rate
    float m_time = 0;
    bool m_emitting = false;
    Color m_tint = Color::White();
    uint32_t m_random = 0x9E3779B9u;
    // Reused every frame: drawing allocates nothing once these have grown.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
