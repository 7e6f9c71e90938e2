#pragma once
// The browser backend's seam: what the page does for the game when it runs in a browser
// (its half is platform/web/library.js). Elsewhere these do nothing and return false.
#include <string>

namespace gb::Browser {

// True in the browser build.
bool Active();
// Returns at the browser's next animation frame, once the page has shown what this frame
// drew in `scene`: the browser drives the windowed loop.
void NextFrame(const std::string& scene);
// A file of the data folder was replaced: the page copies the folder to its IndexedDB, where
// it outlasts the page.
void PersistData();
// Opens an (already checked) web address in a new tab; false when none opened.
bool OpenTab(const std::string& url);

} // namespace gb::Browser
