/*
 * Moves a node along two straight legs, one vertical and one horizontal, that meet at the height
 * of the higher end. RaisedMoveTo tweens a progress value from 0 to 1, and PointOnRaisedPath turns
 * each value into a position.
 */
#include "board/pour_path.h"

#include <algorithm>
#include <memory>

#include "engine/node.h"

namespace decant {

engine::Vec3 PointOnRaisedPath(engine::Vec3 from, engine::Vec3 to, float t) {
    // The end exactly, so a bottle comes back to its very place.
    if (t >= 1)
        return to;
    t = std::max(t, 0.0f);
    // From (0, 0) to (3, 4) the corner is (0, 4) and the legs are 4 and 3 long. At t = 0.5 the
    // node has gone 3.5 of 7, which puts it at (0, 3.5), still rising.
    const engine::Vec2 corner =
        to.y >= from.y ? engine::Vec2{from.x, to.y} : engine::Vec2{to.x, from.y};
    const float first = (corner - from.xy()).Length();
    const float second = (to.xy() - corner).Length();
    const float z = from.z + (to.z - from.z) * t;
    const float along = t * (first + second);
    engine::Vec2 at;
    if (first + second <= 0) {
        at = to.xy();
    } else if (along <= first) {
        at = from.xy() + (corner - from.xy()) * (first > 0 ? along / first : 1);
    } else {
        at = corner + (to.xy() - corner) * (second > 0 ? (along - first) / second : 1);
    }
    return {at.x, at.y, z};
}

engine::Tween RaisedMoveTo(engine::Node* node, engine::Vec3 to, float seconds) {
    struct Path {
        bool started = false;
        engine::Vec3 from;
        float t = 0;
    };
    // Both lambdas share this state. The start is read at the first step, not here, since the node
    // may move before the tween begins.
    auto path = std::make_shared<Path>();
    return engine::Tween::To([path] { return path->t; },
                             [node, to, path](float t) {
                                 if (!path->started) {
                                     path->started = true;
                                     path->from = node->position();
                                 }
                                 path->t = t;
                                 node->SetPosition(PointOnRaisedPath(path->from, to, t));
                             },
                             1.0f, seconds)
        .SetTarget(node);
}

}  // namespace decant
