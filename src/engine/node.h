#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render.h"

namespace engine {

class EngineState;

// The scene object: a named node in an owning tree with activity, hooks and a 2D transform with z.
// Bottles, pages and widgets derive from it.
//
// Activity: a node is active in the hierarchy when it and every ancestor are active and the top of
// its chain is a scene root. OnEnable / OnDisable fire only when that changes; nodes not active in
// the hierarchy get no Update, no input and no drawing.
class Node {
public:
    // A reference that notices when its node is gone: ids are never reused within an engine
    // state, and a handle is resolved in the current one.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(const Node* node);
        Node* Get() const;
        template <class T>
        T* GetAs() const {
            return dynamic_cast<T*>(Get());
        }
        bool Alive() const { return Get() != nullptr; }
        uint64_t id() const { return m_id; }
        bool operator==(const Handle&) const = default;

    private:
        uint64_t m_id = 0;
    };

    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint64_t id() const { return m_id; }
    Handle handle() const { return Handle(this); }
    static Node* FromId(uint64_t id);

    // ----- hierarchy -----
    Node* parent() const { return m_parent; }
    size_t childCount() const { return m_children.size(); }
    Node* child(size_t index) const { return m_children[index].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }

    template <class T = Node, class... Args>
    T* AddChild(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = node.get();
        AdoptChild(std::move(node));
        return raw;
    }
    Node* AdoptChild(std::unique_ptr<Node> child);
    // Detaches a direct child and hands it back; null if it is not a child of this node.
    std::unique_ptr<Node> RemoveChild(Node* child);
    // Moves this node (and its ownership) under another parent, keeping its local transform, or its
    // world position when `worldPositionStays`.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // A child path "a/b/c" below this node; null when any step is missing.
    Node* Find(std::string_view path) const;
    template <class T>
    T* FindAs(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // "root/a/b" from the top of the tree, for messages and tests.
    std::string Path() const;

    // ----- activity -----
    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // The top of a live tree (the scene's world and canvas roots).
    void MarkAsSceneRoot();

    // Deferred destruction: the node leaves the tree at the end of the frame (FlushDestroyed),
    // after OnDisable and OnDestroy have run on it and its subtree.
    static void Destroy(Node* node);
    static void FlushDestroyed();

    // ----- hooks -----
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() {}

    // Update of this node and then of every active descendant, in tree order.
    void UpdateTree();

    // ----- drawing -----
    // Draws this node and its active descendants.
    void DrawTree(DrawContext& context);

    // ----- transform -----
    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position) { m_localPosition = position; }
    float localRotation() const { return m_localRotation; }  // z, degrees, counter-clockwise
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vec2 localScale() const { return m_localScale; }
    void SetLocalScale(Vec2 scale) { m_localScale = scale; }

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    // Called with every node that is being destroyed (the tween library stops its tweens here).
    using DestroyObserver = void (*)(Node*);
    static void AddDestroyObserver(DestroyObserver observer);

    // A UI widget (engine/ui): the layout walks the whole tree twice a frame and asks this of
    // every node, where a dynamic_cast would cost more than the layout itself.
    bool isWidget() const { return m_isWidget; }

protected:
    void MarkAsWidget() { m_isWidget = true; }
    // The state this node was made in (and is registered with).
    EngineState& engineState() const { return *m_engine; }
    // Draws this node alone; children are drawn after it.
    virtual void DrawSelf(DrawContext&) {}
    // Around the children: a canvas group scales alpha, a scroll view clips.
    virtual void BeginChildren(DrawContext&) {}
    virtual void EndChildren(DrawContext&) {}

private:
    bool m_isWidget = false;
    void RefreshActiveInHierarchy();
    void CollectActivityChanges(bool parentActive, std::vector<Node*>& changed);
    void RunDestroyHooks();

    std::string m_name;
    EngineState* m_engine;
    uint64_t m_id;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_sceneRoot = false;
    bool m_pendingDestroy = false;
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec2 m_localScale{1, 1};
};

}  // namespace engine
