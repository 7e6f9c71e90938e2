/*
 * Hands the frame wait, the data copy and tab opening to C functions in an Emscripten build and
 * answers with stubs elsewhere, so callers need no conditional code.
 */
#include "platform/web/Browser.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// C linkage keeps these names unmangled.
extern "C" void gb_wait_frame(const char* scene);
extern "C" void gb_persist_data();
extern "C" int gb_open_tab(const char* url);
#endif

namespace gb::Browser {

#if defined(__EMSCRIPTEN__)
bool Active() { return true; }
void NextFrame(const std::string& scene) { gb_wait_frame(scene.c_str()); }
void PersistData() { gb_persist_data(); }
bool OpenTab(const std::string& url) { return gb_open_tab(url.c_str()) != 0; }
#else
bool Active() { return false; }
void NextFrame(const std::string&) {}
void PersistData() {}
bool OpenTab(const std::string&) { return false; }
#endif

} // namespace gb::Browser
