#pragma once
// KeyPresses: the keyboard scripts of levels and tasks (tests/input/*-keyboard.txt) in the
// end-to-end tests. A script is checked to be what a keyboard player presses (keys only, no
// axis values, no press shorter than 0.1 s), replayed through the real input path as
// `groundbreak --headless --input-script FILE` plays it. tools/record-keyboard.sh writes the
// scripts anew from the pilots playing with keys.
//
//   auto script = LoadKeyPresses(path);
//   ASSERT_TRUE(script);
//   world->onInput = Replaying(*script);
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace gb::test {

// The script, failing the test and empty when it does not load or holds more than key presses.
inline std::optional<InputScript> LoadKeyPresses(const std::filesystem::path& file) {
    std::string error;
    auto script = InputScript::Load(file, error);
    if (!script) {
        ADD_FAILURE() << error;
        return script;
    }
    std::map<Key, double> downAt;
    for (const auto& e : script->entries()) {
        if (e.event.type != InputEvent::Type::KeyDown && e.event.type != InputEvent::Type::KeyUp) {
            ADD_FAILURE() << "not a key press, line " << e.line;
            return std::nullopt;
        }
        if (e.event.type == InputEvent::Type::KeyDown) downAt[e.event.key] = e.at;
        else EXPECT_GE(e.at - downAt[e.event.key], 0.1 - 1e-3) << "a press shorter than 0.1 s, line " << e.line;
    }
    return script;
}

// A frame's input pass that first feeds the script's presses due by now.
inline std::function<void()> Replaying(InputScript& script) {
    return [&script] {
        script.FeedUntil(Time::unscaledTime);
        RunInputPass();
    };
}

} // namespace gb::test
