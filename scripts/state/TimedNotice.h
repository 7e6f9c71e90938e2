#pragma once
// TimedNotice: a short HUD line that hides itself after its time, counted in unscaled time so
// a pause or a hint's slow motion does not stretch it. Several callers share one line: the
// last to speak sets its text and its time. While the pause panel is up the line hides and its
// time stands: the panel's box covers the strip, and a line read half would be lost.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class Text;

class TimedNotice : public Component {
    GB_COMPONENT(TimedNotice, Component)
public:
    // Shows `text` on `line` for `seconds`; the line's object gets its TimedNotice on first use.
    static void Say(Text* line, const std::string& text, float seconds);

    static constexpr float kStageSeconds = 7.0f;   // a stage change's line: long enough to read

    void Update() override;

private:
    float left_ = 0.0f;   // seconds, unscaled
};

} // namespace gb
