/*
 * Runs a tree of nodes in which each parent owns its children and a registry in the engine state
 * maps ids to live nodes. Changes to the hierarchy or to a node's own active flag end in one
 * refresh, which settles the subtree before it calls the enable and disable hooks. Destruction is
 * queued by id and carried out by FlushDestroyed, so a node outlives the update that asked for its
 * end. World transforms are worked out from the parent chain at each call, with nothing cached.
 */
#include "engine/node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/engine_state.h"

namespace engine {

namespace {

NodeState& Nodes() {
    return EngineState::Get().nodes;
}

}  // namespace

Node::Handle::Handle(const Node* node) : m_id(node ? node->id() : 0) {}

// Id 0 stands for no node. A handle keeps the id and not the pointer, so it yields null once the
// node is gone.
Node* Node::Handle::Get() const {
    return m_id ? Node::FromId(m_id) : nullptr;
}

Node::Node(std::string name) : m_name(std::move(name)), m_engine(&EngineState::Get()) {
    m_id = m_engine->nodes.nextId++;
    m_engine->nodes.live[m_id] = this;
}

// Runs in the state the node was made in, which need not be the current one (a game taken down
// while another runs): its observers and its id registry are that state's.
Node::~Node() {
    EngineState::Scope scope(*m_engine);
    for (auto observer : m_engine->nodes.destroyObservers)
        observer(this);
    // Children go first, while their parent pointer is still valid.
    while (!m_children.empty())
        m_children.pop_back();
    // Erased last, so observers and the children's teardown can still find this node by id.
    m_engine->nodes.live.erase(m_id);
}

Node* Node::FromId(uint64_t id) {
    auto& live = Nodes().live;
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

void Node::AddDestroyObserver(DestroyObserver observer) {
    auto& observers = Nodes().destroyObservers;
    if (std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

// ----- hierarchy -----

Node* Node::AdoptChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    if (!raw)
        return nullptr;
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    // Refreshed after the child is in the list, so its hooks already see it in its new place.
    raw->RefreshActiveInHierarchy();
    return raw;
}

std::unique_ptr<Node> Node::RemoveChild(Node* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return nullptr;
    // The owner is moved out before the erase, which would otherwise delete the node. Without a
    // parent the subtree then turns inactive, unless the node is marked as a scene root; a caller
    // that drops the result deletes the node.
    std::unique_ptr<Node> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    owned->RefreshActiveInHierarchy();
    return owned;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == m_parent || newParent == this)
        return;
    // Read before detaching, since both depend on the old parent chain. Scale is not carried over.
    // An active node that is no scene root gets OnDisable on leaving and OnEnable on arriving
    // under an active parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    std::unique_ptr<Node> self;
    if (m_parent) {
        self = m_parent->RemoveChild(this);
    } else {
        // A parentless node is owned by whoever made it; it cannot be adopted without its owner.
        return;
    }
    if (newParent) {
        newParent->AdoptChild(std::move(self));
        if (worldPositionStays) {
            SetPosition(worldPos);
            SetRotation(worldRot);
        }
    }
}

int Node::siblingIndex() const {
    if (!m_parent)
        return 0;
    auto& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return int(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    int from = siblingIndex();
    // The index is the final place, counted after the node has been taken out: with A B C D,
    // moving A to 2 leaves B C D and then gives B C A D.
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() {
    if (m_parent)
        SetSiblingIndex(int(m_parent->m_children.size()) - 1);
}

// Walks down one name at a time, and the first child with a matching name wins, active or not.
// Empty parts are skipped, so "a//b" finds the same node as "a/b", and an empty path returns this
// node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty())
            continue;
        const Node* next = nullptr;
        for (auto& c : current->m_children) {
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

// ----- activity -----

void Node::SetActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void Node::MarkAsSceneRoot() {
    m_sceneRoot = true;
    RefreshActiveInHierarchy();
}

void Node::RefreshActiveInHierarchy() {
    // A parentless node counts as active only once marked as a scene root, so a tree still being
    // built fires no enable hooks.
    bool parentActive = m_parent ? m_parent->m_activeInHierarchy : m_sceneRoot;
    std::vector<Node*> changed;
    CollectActivityChanges(parentActive, changed);
    // Hooks run after the whole subtree agrees on its new state, parents before children.
    std::vector<Handle> handles;
    handles.reserve(changed.size());
    for (Node* n : changed)
        handles.emplace_back(n);
    for (auto& h : handles) {
        // An earlier hook may have deleted this node, hence the lookup by id. The flag is read
        // afresh too, so the hook called matches the state at this moment.
        Node* n = h.Get();
        if (!n)
            continue;
        if (n->m_activeInHierarchy) {
            n->OnEnable();
        } else {
            n->OnDisable();
        }
    }
}

void Node::CollectActivityChanges(bool parentActive, std::vector<Node*>& changed) {
    bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        changed.push_back(this);
    }
    // The walk goes on below an unchanged node as well, passing its state down. A child switched
    // off by itself stays inactive when its parent turns on, and so gets no hook.
    for (auto& c : m_children)
        c->CollectActivityChanges(now, changed);
}

void Node::Destroy(Node* node) {
    if (!node || node->m_pendingDestroy)
        return;
    node->m_pendingDestroy = true;
    Nodes().pendingDestroy.push_back(node->m_id);
}

void Node::RunDestroyHooks() {
    for (auto& c : m_children)
        c->RunDestroyHooks();
    OnDestroy();
}

void Node::FlushDestroyed() {
    // The list is taken out first, so nodes queued by the hooks below wait for the next flush. If
    // a parent and its child are both queued, parent first, the child is deleted with it and its
    // id then finds nothing.
    auto pending = std::move(Nodes().pendingDestroy);
    Nodes().pendingDestroy.clear();
    for (uint64_t id : pending) {
        Node* node = FromId(id);
        if (!node)
            continue;
        if (node->m_activeInHierarchy) {
            // Switched off before the destroy hooks, so active nodes get OnDisable ahead of
            // OnDestroy.
            node->m_activeSelf = false;
            node->RefreshActiveInHierarchy();
        }
        node->RunDestroyHooks();
        if (node->m_parent) {
            node->m_parent->RemoveChild(node);  // the returned owner deletes it here
        }
        // A parentless node belongs to its creator, which is told through OnDestroy.
    }
}

void Node::UpdateTree() {
    if (!m_activeInHierarchy)
        return;
    // A node never deletes itself during its Update (Destroy defers), so no liveness check here.
    Update();
    // Update may have switched this node off, and its children must then not run.
    if (!m_activeInHierarchy)
        return;
    // Index loop: children may be appended during an update.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->UpdateTree();
}

void Node::DrawTree(DrawContext& context) {
    if (!m_activeInHierarchy)
        return;
    DrawSelf(context);
    if (m_children.empty())
        return;
    // The children share a copy, so what BeginChildren changes in it does not reach this node's
    // siblings.
    DrawContext childContext = context;
    BeginChildren(childContext);
    for (auto& c : m_children)
        c->DrawTree(childContext);
    EndChildren(childContext);
}

// ----- transform -----

Affine2 Node::LocalMatrix() const {
    return Affine2::TRS(m_localPosition.xy(), m_localRotation, m_localScale);
}

Affine2 Node::LocalToWorld() const {
    return m_parent ? m_parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::position() const {
    // The local position is given in the parent's space, so only the parent's matrix applies.
    // Depth ignores rotation and scale and simply adds up: a local z of 1 under a parent at 2
    // gives 3.
    Vec2 p = m_parent ? m_parent->LocalToWorld().Apply(m_localPosition.xy()) : m_localPosition.xy();
    float z = m_localPosition.z;
    for (Node* a = m_parent; a; a = a->m_parent)
        z += a->m_localPosition.z;
    return {p, z};
}

void Node::SetPosition(Vec3 worldPosition) {
    if (!m_parent) {
        m_localPosition = worldPosition;
        return;
    }
    Vec2 local = m_parent->LocalToWorld().Inverse().Apply(worldPosition.xy());
    m_localPosition = {local, worldPosition.z - m_parent->position().z};
}

float Node::rotation() const {
    float r = m_localRotation;
    // Angles are summed without wrapping, so 350 under 20 reads 370.
    for (Node* a = m_parent; a; a = a->m_parent)
        r += a->m_localRotation;
    return r;
}

void Node::SetRotation(float worldDegrees) {
    m_localRotation = worldDegrees - (m_parent ? m_parent->rotation() : 0.0f);
}

Vec2 Node::lossyScale() const {
    Vec2 s = m_localScale;
    // A plain product per axis that ignores rotation: a child turned by 90 degrees under a parent
    // scaled (2, 1) still reports (2, 1), though its own x axis is not stretched.
    for (Node* a = m_parent; a; a = a->m_parent)
        s = {s.x * a->m_localScale.x, s.y * a->m_localScale.y};
    return s;
}

}  // namespace engine
