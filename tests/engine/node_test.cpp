/*
 * Tests the scene tree's nodes: activation, per-frame updates, path lookup, deferred destruction,
 * transforms and reparenting. Probe nodes write each hook call to a journal, so the tests can
 * compare exact sequences of events. A node's hooks depend on whether it is active in a hierarchy
 * rooted in a scene, which its own flag alone does not decide. Step() runs a frame and then
 * carries out pending destruction.
 */
#include "engine/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "support/engine_fixture.h"

namespace {

// Records its hooks into a shared journal.
class Probe : public engine::Node {
public:
    // The journal is held by reference, so it has to outlive the probe. The hooks add entries in
    // call order, which makes the order across several nodes visible.
    Probe(std::string name, std::vector<std::string>& journal)
        : Node(std::move(name)), m_journal(journal) {}
    void OnEnable() override { m_journal.push_back(name() + ":enable"); }
    void OnDisable() override { m_journal.push_back(name() + ":disable"); }
    void Update() override { m_journal.push_back(name() + ":update"); }
    void OnDestroy() override { m_journal.push_back(name() + ":destroy"); }

private:
    std::vector<std::string>& m_journal;
};

class NodeTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(NodeTest, EnableAndDisableFireOnlyOnChangesOfActiveInHierarchy) {
    auto& root = engine::Scene::World();
    auto* parent = root.AddChild<Probe>("p", journal);
    auto* child = parent->AddChild<Probe>("c", journal);
    // Both nodes fire on being added under a scene root, with no explicit activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"p:enable", "c:enable"}));
    journal.clear();

    child->SetActive(false);   // c leaves the hierarchy
    parent->SetActive(false);  // c already inactive: only p changes
    child->SetActive(true);    // activeSelf changes, activeInHierarchy does not
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "p:disable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    journal.clear();

    // The child was switched on while its parent was off, so its enable hook runs now, after the
    // parent's.
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(NodeTest, NodeOutsideAnySceneTreeIsNotActiveInHierarchy) {
    Probe loose("loose", journal);
    EXPECT_FALSE(loose.activeInHierarchy());
    auto owned = std::make_unique<Probe>("adopted", journal);
    engine::Scene::World().AdoptChild(std::move(owned));
    // The loose node is missing from the journal: without a scene root its enable hook does not
    // run. The adopted one gets it on joining the tree.
    EXPECT_EQ(journal, (std::vector<std::string>{"adopted:enable"}));
}

TEST_F(NodeTest, InactiveSubtreeGetsNoUpdate) {
    auto* a = engine::Scene::World().AddChild<Probe>("a", journal);
    auto* b = a->AddChild<Probe>("b", journal);
    b->AddChild<Probe>("c", journal);
    journal.clear();
    b->SetActive(false);
    journal.clear();
    Step();
    // c is silent although its own flag was not touched; its inactive parent is enough.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update"}));
}

TEST_F(NodeTest, FindFollowsNamePathsAndReportsMissingSteps) {
    auto& root = engine::Scene::Canvas();
    auto* shop = root.AddChild("Shop");
    auto* fields = shop->AddChild("contentFields");
    fields->AddChild("0");
    auto* second = fields->AddChild("1")->AddChild("contentFieldBtn");
    // The search path starts below the node it is called on, whereas Path() further down includes
    // the root's name.
    EXPECT_EQ(root.Find("Shop/contentFields/1/contentFieldBtn"), second);
    EXPECT_EQ(root.Find("Shop/contentFields/2/contentFieldBtn"), nullptr);
    EXPECT_EQ(root.Find("Shop"), shop);
    EXPECT_EQ(second->Path(), "Canvas/Shop/contentFields/1/contentFieldBtn");
}

TEST_F(NodeTest, DeferredDestroyRunsHooksAndInvalidatesHandles) {
    auto* a = engine::Scene::World().AddChild<Probe>("a", journal);
    auto* b = a->AddChild<Probe>("b", journal);
    // The handles are taken while the nodes live, because the raw pointers may not be used after
    // the step.
    engine::Node::Handle handleA = a->handle(), handleB = b->handle();
    journal.clear();
    engine::Node::Destroy(a);
    EXPECT_TRUE(handleA.Alive()) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(handleA.Alive());
    EXPECT_FALSE(handleB.Alive());
    // The hooks run in opposite orders: disabling goes from parent to child, destruction from
    // child to parent, so a parent still exists while its child is destroyed.
    EXPECT_EQ(engine::Scene::World().childCount(), 0u);
    // Updated during the frame, then disabled and destroyed at its end.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "b:update", "a:disable", "b:disable",
                                                 "b:destroy", "a:destroy"}));
}

TEST_F(NodeTest, WorldTransformComposesParentRotationAndScale) {
    auto* parent = engine::Scene::World().AddChild("parent");
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2});
    auto* child = parent->AddChild("child");
    child->SetLocalPosition({1, 0, 2});
    engine::Vec3 world = child->position();
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and shifted by 10
    // to (10, 2). The z values just add: 1 + 2 = 3.
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(world.z, 3);
    EXPECT_FLOAT_EQ(child->rotation(), 90);

    // A world position is converted through the parent. The offset (2, 0) is turned back to (0,
    // -2) and halved, so the local position becomes (0, -1).
    child->SetPosition({12, 0, 0});
    EXPECT_NEAR(child->position().x, 12, 1e-5);
    EXPECT_NEAR(child->position().y, 0, 1e-5);
    engine::Vec2 back = child->InverseTransformPoint(child->TransformPoint({0.5f, -0.25f}));
    EXPECT_NEAR(back.x, 0.5f, 1e-5);
    EXPECT_NEAR(back.y, -0.25f, 1e-5);
}

TEST_F(NodeTest, SetParentMovesOwnershipAndCanKeepWorldPosition) {
    auto& world = engine::Scene::World();
    auto* left = world.AddChild("left");
    left->SetLocalPosition({-5, 0});
    auto* right = world.AddChild("right");
    right->SetLocalPosition({5, 0});
    auto* item = left->AddChild("item");
    item->SetLocalPosition({1, 1});

    // The item sits at -5 + 1 = -4 in the world. To stay there under a parent at 5, its local x
    // becomes -9.
    item->SetParent(right, /*worldPositionStays=*/true);
    EXPECT_EQ(item->parent(), right);
    EXPECT_EQ(left->childCount(), 0u);
    EXPECT_NEAR(item->position().x, -4, 1e-5);
    // Without the flag the local -9 is kept, so the item jumps to -5 - 9 = -14.
    item->SetParent(left);
    EXPECT_NEAR(item->localPosition().x, -9, 1e-5) << "local position kept";
    EXPECT_NEAR(item->position().x, -14, 1e-5);
}

TEST_F(NodeTest, SiblingOrderCanBeChanged) {
    auto& root = engine::Scene::Canvas();
    auto* a = root.AddChild("a");
    auto* b = root.AddChild("b");
    auto* c = root.AddChild("c");
    // The order becomes b, c, a; moving c to the front below then gives c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(root.child(0), b);
    EXPECT_EQ(root.child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(root.child(0), c);
    EXPECT_EQ(a->siblingIndex(), 2);
}

}  // namespace
