#pragma once
// The few things the game asks of the operating system, beside the platform identity.
#include "platform/core/PlatformKind.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gb::Platform {

// Opens an http or https address in the user's browser, through an argument vector
// (never a shell). Anything else is refused with a warning; returns whether it was started.
bool OpenURL(std::string_view url);
// Tests replace the opener to record addresses instead of starting a browser.
void SetUrlOpener(std::function<bool(const std::string&)> opener);
bool IsWebAddress(std::string_view url);

// Starts another run of this program with these arguments (an argument vector, never a
// shell), beside this one; returns whether it was started.
bool RunSelf(const std::vector<std::string>& args);
// Tests replace the starter to record the arguments instead.
void SetSelfRunner(std::function<bool(const std::vector<std::string>&)> runner);

void Quit();
bool QuitRequested();
void ResetQuit();

} // namespace gb::Platform
