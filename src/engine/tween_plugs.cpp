// Where tweeners read and write: a getter/setter pair or a node's transform, reached through the
// target's checked handle every time so a destroyed node is never touched.
#include "engine/camera.h"
#include "engine/tween_core.h"

namespace engine::tweencore {

namespace {

// The node a transform plug works on, or null (and the tween let go) when it is gone.
Node* TargetNode(Slot& slot) {
    Node* node = slot.target.Get();
    if (!node)
        LoseTarget(slot);
    return node;
}

// Getter/setter tweens with a target only run while it lives; without one they always run.
bool CustomTargetAlive(Slot& slot) {
    if (slot.target.id() == 0 || slot.target.Alive())
        return true;
    LoseTarget(slot);
    return false;
}

}  // namespace

bool ReadValue(Slot& slot, float* out) {
    if (slot.plug == Plug::Custom) {
        if (!CustomTargetAlive(slot))
            return false;
        slot.get(out);
        return true;
    }
    Node* node = TargetNode(slot);
    if (!node)
        return false;
    switch (slot.plug) {
        case Plug::Position:
        case Plug::LocalPosition: {
            Vec3 p = slot.plug == Plug::Position ? node->position() : node->localPosition();
            out[0] = p.x, out[1] = p.y, out[2] = p.z;
            break;
        }
        case Plug::Rotation:
            out[0] = node->rotation();
            break;
        case Plug::LocalRotation:
            out[0] = node->localRotation();
            break;
        case Plug::LocalScale: {
            Vec2 s = node->localScale();
            out[0] = s.x, out[1] = s.y;
            break;
        }
        // The factory only makes this plug for a Camera, and ids are never reused.
        case Plug::CameraSize:
            out[0] = static_cast<Camera*>(node)->orthographicSize();
            break;
        case Plug::Custom:
            break;
    }
    return true;
}

bool WriteValue(Slot& slot, const float* value) {
    if (slot.plug == Plug::Custom) {
        if (!CustomTargetAlive(slot))
            return false;
        slot.set(value);
        return true;
    }
    Node* node = TargetNode(slot);
    if (!node)
        return false;
    switch (slot.plug) {
        case Plug::Position:
            node->SetPosition({value[0], value[1], value[2]});
            break;
        case Plug::LocalPosition:
            node->SetLocalPosition({value[0], value[1], value[2]});
            break;
        case Plug::Rotation:
            node->SetRotation(value[0]);
            break;
        case Plug::LocalRotation:
            node->SetLocalRotation(value[0]);
            break;
        case Plug::LocalScale:
            node->SetLocalScale({value[0], value[1]});
            break;
        case Plug::CameraSize:
            static_cast<Camera*>(node)->SetOrthographicSize(value[0]);
            break;
        case Plug::Custom:
            break;
    }
    return true;
}

bool AddValue(Slot& slot, const float* delta) {
    float value[4] = {};
    if (!ReadValue(slot, value))
        return false;
    for (int i = 0; i < slot.components; ++i)
        value[i] += delta[i];
    return WriteValue(slot, value);
}

}  // namespace engine::tweencore
