#include "engine/tween.h"

namespace engine {
void TweenManager::Update() {}
void TweenManager::Kill(Node*) {}
void TweenManager::KillAll() {}
}  // namespace engine
