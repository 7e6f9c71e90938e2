/*
 * Refuses a windowed run: points to --headless on stderr and returns 1.
 */
#include "platform/app/Application.h"

#include <cstdio>

namespace gb::Application {

int RunWindowed(World&, const AppOptions&) {
    std::fprintf(stderr, "groundbreak: this build has no window yet; run with --headless\n");
    return 1;
}

} // namespace gb::Application
