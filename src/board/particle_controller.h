#pragma once

#include <optional>

#include <set>
#include <string>

#include "board/board_hooks.h"
#include "engine/color.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/singleton.h"

namespace decant {

// The particle templates of the game (data asset "ParticleDefine").
struct ParticleDefine {
    engine::ParticleSystemDef completeParticle;  // where a bottle is completed
    engine::ParticleSystemDef settleParticle;    // when the board is solved
};
void from_json(const nlohmann::json& json, ParticleDefine& define);

// Plays particle effects from pools, one pool per template, named after it and growing when
// needed. A played system is taken from its pool, put at the position, cleared and started, and
// goes back to the pool `duration` seconds later (game time).
// The effect definitions ("ParticleDefine"); nullopt when the asset is missing, AssetError when it
// is malformed or asks for more than an effect may (engine/particles.h).
std::optional<ParticleDefine> LoadParticleDefine();

class ParticleController : public engine::Singleton<ParticleController> {
public:
    // Loads "ParticleDefine"; a missing asset leaves the templates empty (nothing shows) with a
    // log line, a malformed one throws engine::AssetError naming the file and member.
    ParticleController();

    static const decant::ParticleDefine& ParticleDefine() { return Instance().m_define; }
    static void SetParticleDefine(decant::ParticleDefine define) {
        Instance().m_define = std::move(define);
    }

    // The system it plays (null when the template has no emitters). `tint` colours the emitters
    // marked "tinted".
    static engine::ParticleSystem* Play(const engine::ParticleSystemDef& particle,
                                        engine::Vec3 position, float duration = 3.0f,
                                        engine::Color tint = engine::Color::White());
    // The board's particle hook: the completion burst takes the colour of the bottle completed
    // at `position`; the celebration plays as it is.
    static void PlayForBoard(BoardHooks::Particle kind, engine::Vec3 position, float seconds);

private:
    decant::ParticleDefine m_define;
    std::set<std::string> m_pools;  // pools made by this controller (older ones are replaced)
};

}  // namespace decant
