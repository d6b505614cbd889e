#pragma once

namespace engine {
class Widget;
}

namespace decant {

// The game's answer to a refused tap on a widget (a locked button): the refusal sound and a
// short wobble about the widget's centre, in real time. A wobble already under way is not
// restarted, so quick repeated taps do not jerk it.
void PlayRefusal(engine::Widget& widget);

}  // namespace decant
