/*
 * Sounds the refusal on each call and, if the widget stands straight, chains four turns lasting
 * 0.36 s in all.
 */
#include "ui/refusal_feedback.h"

#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/ui/widget.h"
#include "ui/audio_controller.h"

namespace decant {

void PlayRefusal(engine::Widget& widget) {
    AudioController::PlaySound(AudioController::Sounds().PourNegeative);
    // Any angle but 0 counts as a wobble under way, so a widget laid out tilted would get only the
    // sound.
    if (widget.localRotation() != 0)
        return;
    // The bottles' refusal wobble, a little gentler for a flat button.
    engine::Sequence::Create()
        .SetTarget(&widget)
        .SetUpdate(true)
        .Append(engine::Tween::LocalRotateTo(&widget, 6, 0.06f))
        .Append(engine::Tween::LocalRotateTo(&widget, -6, 0.12f))
        .Append(engine::Tween::LocalRotateTo(&widget, 4, 0.1f))
        .Append(engine::Tween::LocalRotateTo(&widget, 0, 0.08f));
}

}  // namespace decant
