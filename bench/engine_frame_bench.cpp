// One frame of engine logic with a busy scene: 500 active nodes with an Update of their own and
// 200 tweens running (standalone moves, scales, turns and value tweens, plus looping sequences).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/frame.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace {

using engine::LoopType;
using engine::Tween;

class Ticker : public engine::Node {
public:
    using Node::Node;
    void Update() override { ++ticks; }
    int ticks = 0;
};

constexpr int kRows = 50, kPerRow = 10;  // 500 nodes
constexpr int kSequences = 4, kPerSequence = 5;
constexpr int kStandalone = 200 - kSequences * kPerSequence;

void BuildScene(std::vector<Ticker*>& nodes, std::vector<float>& values) {
    engine::Node& world = engine::Scene::World();
    for (int r = 0; r < kRows; ++r) {
        auto* row = world.AddChild<Ticker>("Row");
        nodes.push_back(row);
        for (int i = 1; i < kPerRow; ++i)
            nodes.push_back(row->AddChild<Ticker>("Bottle"));
    }
    values.assign(kStandalone, 0.0f);
    // Endless yoyos, so every tween is still running whenever the frame is measured.
    for (int i = 0; i < kStandalone; ++i) {
        Ticker* node = nodes[size_t(i) * 2 + 1];
        float seconds = 0.3f + 0.01f * float(i % 40);
        Tween tween;
        switch (i % 4) {
            case 0:
                tween = Tween::LocalMoveTo(node, {1, 2, 0}, seconds);
                break;
            case 1:
                tween = Tween::ScaleTo(node, 1.07f, seconds);
                break;
            case 2:
                tween = Tween::LocalRotateTo(node, 30, seconds);
                break;
            default: {
                float* value = &values[size_t(i)];
                tween = Tween::To([value] { return *value; }, [value](float v) { *value = v; },
                                  1.0f, seconds)
                            .SetTarget(node);
            }
        }
        tween.SetLoops(-1, LoopType::Yoyo).SetUpdate(i % 5 == 0);
    }
    for (int s = 0; s < kSequences; ++s) {
        Ticker* node = nodes[size_t(kStandalone * 2 + s * kPerSequence * 2)];
        auto sequence = engine::Sequence::Create().SetTarget(node).SetLoops(-1, LoopType::Yoyo);
        for (int k = 0; k < kPerSequence; ++k) {
            sequence.Append(Tween::LocalMoveTo(node, {float(k), 0, 0}, 0.2f));
        }
        sequence.AppendCallback([] {});
    }
}

void BM_EngineFrameLogic(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::TweenManager::KillAll();
    engine::Scene::ResetAll();
    engine::Time::Reset();
    std::vector<Ticker*> nodes;
    std::vector<float> values;
    BuildScene(nodes, values);
    for (int i = 0; i < 10; ++i)
        engine::StepFixedFrame(1.0 / 60);  // every tween has started

    for (auto _ : state)
        engine::StepFixedFrame(1.0 / 60);

    state.counters["nodes"] = double(nodes.size());
    state.counters["tweens"] = double(kStandalone + kSequences * kPerSequence);
    // Leave no scene behind: nodes alive at exit would outlive the engine's statics.
    engine::TweenManager::KillAll();
    engine::Scene::ResetAll();
}
BENCHMARK(BM_EngineFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
