/*
 * Creates the three root nodes on first use and keeps them in the engine state, so a reset only
 * drops them and the next access builds an empty one.
 */
#include "engine/scene.h"

#include "engine/engine_state.h"

namespace engine {

namespace {

std::unique_ptr<Node> MakeRoot(const char* name) {
    auto root = std::make_unique<Node>(name);
    root->MarkAsSceneRoot();
    return root;
}

SceneTrees& GetTrees() {
    return EngineState::Get().scenes;
}

Node& Ensure(std::unique_ptr<Node>& root, const char* name) {
    if (!root)
        root = MakeRoot(name);
    return *root;
}

}  // namespace

Node& Scene::World() {
    return Ensure(GetTrees().world, "World");
}
Node& Scene::Canvas() {
    return Ensure(GetTrees().canvas, "Canvas");
}
Node& Scene::Persistent() {
    return Ensure(GetTrees().persistent, "Persistent");
}

void Scene::ResetSceneTrees() {
    auto& trees = GetTrees();
    // References taken from World() or Canvas() end here; fetch them again after a reset.
    trees.world.reset();
    trees.canvas.reset();
}

void Scene::ResetAll() {
    ResetSceneTrees();
    GetTrees().persistent.reset();
}

}  // namespace engine
