/*
 * Shows and hides one pooled pour stream, whose width swings between its starting value and 0.7
 * while it is visible. Show places the stream and starts or resumes the wobble; Hide undoes this
 * and hands the node back to the pool.
 */
#include "board/spout_controller.h"

#include "engine/pool.h"

namespace decant {

SpoutController::SpoutController() : Node("Spout") {}

void SpoutController::Show(engine::Vec3 position, float height, engine::Color streamColor,
                           int streamColorIndex) {
    SetPosition(position);
    SetLocalScale({localScale().x, height});
    color = streamColor;
    colorIndex = streamColorIndex;
    rendererShown = true;
    SetActive(true);
    // The pool kills a released object's tweens, so the wobble is made again after a recycle.
    if (!m_width.IsActive()) {
        m_width = engine::Tween::To([this] { return localScale().x; },
                                    [this](float x) {
                                        SetLocalScale({x, localScale().y});
                                    },
                                    0.7f, 0.5f)
                      .SetTarget(this)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo);
    }
    m_width.Play();
}

void SpoutController::Hide() {
    m_width.Pause();
    // Show keeps the current x scale and a new wobble starts from it, so the width must return to
    // 1 here. Left at 0.8, the next stream would swing only between 0.8 and 0.7.
    SetLocalScale({1, localScale().y});
    rendererShown = false;
    if (engine::Pool* pool = engine::Pool::Find("Spout")) {
        pool->Release(this);
    } else {
        SetActive(false);
    }
}

}  // namespace decant
