/*
 * Lends out particle systems for a set time and takes them back afterwards. The constructor loads
 * the effect templates once and the singleton keeps them. PlayForBoard picks a template and a tint
 * for a board event, then Play borrows a system from the pool of that template's name, starts it
 * and schedules its return. The name alone selects the pool, so templates that differ need
 * different names.
 */
#include "board/particle_controller.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/pool.h"
#include "engine/sequence.h"

namespace decant {

namespace {

// Close enough to be the same bottle's axis.
constexpr float kSameAxis = 0.05f;

}  // namespace

void from_json(const nlohmann::json& json, ParticleDefine& define) {
    // A list or a text here once gave a game without effects and without a word.
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be object, but is ") + json.type_name(), &json);
    }
    // An absent key leaves the member as it was; in a fresh define that is an effect that shows
    // nothing.
    if (auto it = json.find("completeParticle"); it != json.end())
        define.completeParticle = it->get<engine::ParticleSystemDef>();
    if (auto it = json.find("settleParticle"); it != json.end())
        define.settleParticle = it->get<engine::ParticleSystemDef>();
}

std::optional<ParticleDefine> LoadParticleDefine() {
    return engine::Resources::Load<decant::ParticleDefine>("ParticleDefine");
}

ParticleController::ParticleController() {
    if (auto define = LoadParticleDefine()) {
        m_define = std::move(*define);
    } else {
        engine::Log::Warning("ParticleDefine missing; no particle effects");
    }
}

engine::ParticleSystem* ParticleController::Play(const engine::ParticleSystemDef& particle,
                                                 engine::Vec3 position, float duration,
                                                 engine::Color tint) {
    if (particle.emitters.empty())
        return nullptr;
    ParticleController& controller = Instance();
    std::string name = particle.name.empty() ? "Particle" : particle.name;
    engine::Pool* pool = engine::Pool::Find(name);
    // Finding a pool by name is not enough: one that this controller did not make is replaced, so
    // its systems come from the template given here.
    if (!pool || !controller.m_pools.contains(name)) {
        // The template is copied into each system, so the pool outlives a changed define.
        pool = &engine::Pool::Create(
            name, [particle] { return std::make_unique<engine::ParticleSystem>(particle); }, 1,
            controller);
        controller.m_pools.insert(name);
    }
    auto* system = pool->GetAs<engine::ParticleSystem>();
    if (!system)
        return nullptr;
    system->SetPosition(position);
    // A recycled system can still carry its last run, so it is cleared at the new place before it
    // starts again.
    system->Stop(true);
    system->SetTint(tint);
    system->Play();
    // The callback keeps a handle and the pool's name, not pointers, because both the system and
    // the pool may be gone when the interval ends. Without a pool the system is only switched off.
    engine::Sequence::Create().SetTarget(system).AppendInterval(duration).AppendCallback(
        [name, handle = system->handle()] {
            engine::Node* node = handle.Get();
            if (!node)
                return;
            if (engine::Pool* owner = engine::Pool::Find(name))
                owner->Release(node);
            else
                node->SetActive(false);
        });
    return system;
}

void ParticleController::PlayForBoard(BoardHooks::Particle kind, engine::Vec3 position,
                                      float seconds) {
    const decant::ParticleDefine& define = ParticleDefine();
    if (kind == BoardHooks::Particle::Settle) {
        Play(define.settleParticle, position, seconds);
        return;
    }
    engine::Color tint = engine::Color::White();
    // The hook passes a position but no bottle, so the bottle is found by x alone: a burst at x =
    // 1.20 matches a bottle at 1.23, but not one at 1.30. The first match that holds water gives
    // the colour of its top layer; with no match the burst stays white.
    for (const BottleController* bottle : BottlesManager::bottleControllers()) {
        if (std::abs(bottle->position().x - position.x) < kSameAxis && !bottle->IsEmpty()) {
            tint = GameContent::LevelDatabase().PaletteColor(bottle->TopLayer().ColorIndex);
            break;
        }
    }
    Play(define.completeParticle, position, seconds, tint);
}

}  // namespace decant
