/*
 * Opens web addresses, starts further runs of this program and holds the quit flag. Opening and
 * starting go through replaceable functions; the defaults start a process, or on the web use a
 * browser tab and refuse a second run. OpenURL tests the address before any opener sees it. Quit
 * only sets a flag, which the main loop reads after each frame.
 */
#include "platform/app/Platform.h"

#include "platform/core/Log.h"
#include "platform/web/Browser.h"

#include <cctype>
#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace gb::Platform {
namespace {

bool g_quit = false;

#if defined(__EMSCRIPTEN__)
bool spawnOpener(const std::string& url) { return Browser::OpenTab(url); }
// A page has no second process to start.
bool spawnSelf(const std::vector<std::string>&) { return false; }
#else
bool spawnOpener(const std::string& url) {
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Searches PATH. Success means the process started, not that a browser opened.
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open returns once the browser is started; reap it without blocking the game.
    std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
    return true;
}

bool spawnSelf(const std::vector<std::string>& args) {
    std::string self = "/proc/self/exe";
    // The entries point into self and args, which must stay unchanged until the spawn returns.
    // Arguments {"--scene", "A"} become {self, "--scene", "A", nullptr}.
    std::vector<char*> argv{self.data()};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Without the wait, a finished child would stay a zombie while this program runs.
    std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
    return true;
}
#endif

std::function<bool(const std::vector<std::string>&)>& selfRunner() {
    static std::function<bool(const std::vector<std::string>&)> r = spawnSelf;
    return r;
}

std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> o = spawnOpener;
    return o;
}

} // namespace

bool IsWebAddress(std::string_view url) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    // Refuses spaces and control characters. The cast keeps bytes from 0x80 up, such as UTF-8,
    // from counting as negative and being refused where char is signed.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warn("OpenURL refused (only http and https addresses open): " + std::string(url));
        return false;
    }
    return opener()(std::string(url));
}

void SetUrlOpener(std::function<bool(const std::string&)> o) { opener() = o ? std::move(o) : spawnOpener; }

bool RunSelf(const std::vector<std::string>& args) { return selfRunner()(args); }

void SetSelfRunner(std::function<bool(const std::vector<std::string>&)> r) { selfRunner() = r ? std::move(r) : spawnSelf; }

void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ResetQuit() { g_quit = false; }

} // namespace gb::Platform
