/*
 * Turns the text of an input script or recording into a time-sorted list of events, and formats
 * events, frame times, seeds and pauses back into such lines. Load reads a file and hands its text
 * to Parse, which splits each line into tokens and passes them to LineParser for an event or to
 * recordingLine for the rest; the first bad line ends the parse. FeedUntil then walks the list
 * with next_, which does not go back, so each event is pushed once. Pointer events are kept as
 * mouse events until that point, where some become touches.
 */
#include "platform/input/InputScript.h"

#include "platform/core/NumberText.h"
#include "platform/core/PlatformKind.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace gb {
namespace {

// Twice the widest window the options allow, either way: a pointer dragged past the edge still
// fits, a position that would overflow a float does not.
constexpr double kMaxCoordinate = 16384.0;
// An hour of recorded pointer moves is a few MB; past this a file is not a script.
constexpr std::streamsize kMaxScriptBytes = 64 << 20;

// Cuts the line at the first '#', even inside a word, then splits it at white space: "key down
// A#x" gives key, down and A. The views point into the caller's text and must not outlive it. A
// '\r' counts as white space, so "\r\n" line ends do no harm.
std::vector<std::string_view> tokens(std::string_view line) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole token must be the number, so "1.5x" fails. Infinities and NaN fail too; the callers'
// range checks rely on this, because a test such as `v < -1.0` is false for NaN and would let it
// through.
bool number(std::string_view t, double& out) {
    const auto [end, ec] = NumberText::Parse(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && std::isfinite(out);
}

template <class T> bool integer(std::string_view t, T& out) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size();
}

// Reads one line's event after "at T"; returns an error text, empty when it is good.
class LineParser {
public:
    LineParser(const std::vector<std::string_view>& t, InputScript::Entry& e) : t_(t), e_(e) {}

    // Needs at least three tokens, which Parse checks first: t_[1] is the time, t_[2] the device,
    // and the event's own words start at t_[3].
    std::string parse() {
        const std::string_view device = t_[2];
        if (device == "key") return key();
        if (device == "pointer") return pointer(InputScript::Pointer::Primary);
        if (device == "touch") return pointer(InputScript::Pointer::Touch);
        if (device == "mouse") return pointer(InputScript::Pointer::Mouse);
        if (device == "gamepad") return gamepad();
        return "unknown device '" + std::string(device) + "' (key, pointer, touch, mouse or gamepad)";
    }

private:
    std::string key() {
        if (t_.size() != 5) return "expected 'key down|up NAME'";
        const bool down = t_[3] == "down";
        if (!down && t_[3] != "up") return "expected 'down' or 'up', not '" + std::string(t_[3]) + "'";
        e_.event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e_.event.key = KeyFromName(t_[4]);
        if (e_.event.key == Key::None) return "unknown key '" + std::string(t_[4]) + "'";
        return {};
    }

    // pointer down|move|up [finger or button] [X Y]: touches number their finger, mouse
    // presses their button; an up may leave out its position.
    std::string pointer(InputScript::Pointer which) {
        e_.pointer = which;
        if (t_.size() < 4) return "expected an action: down, move or up";
        const std::string_view action = t_[3];
        if (action != "down" && action != "move" && action != "up") return "unknown action '" + std::string(action) + "'";
        // Touches get mouse types here as well: whether a Primary pointer is a mouse or a finger
        // is settled in FeedUntil, which asks the platform and converts with touchType.
        e_.event.type = action == "down" ? InputEvent::Type::MouseDown
                        : action == "up" ? InputEvent::Type::MouseUp
                                         : InputEvent::Type::MouseMove;
        // A number moves the position one token on. In "at 3.0 touch down 1 200 100" the finger is
        // t_[4] and X is t_[5]; in "at 2.0 pointer down 640 360" X is already t_[4].
        const bool numbered = which == InputScript::Pointer::Touch || (which == InputScript::Pointer::Mouse && action != "move");
        if (numbered) {
            if (const std::string why = pointerNumber(which); !why.empty()) return why;
        }
        return position(numbered ? 5 : 4, action == "up");
    }

    std::string pointerNumber(InputScript::Pointer which) {
        const bool touch = which == InputScript::Pointer::Touch;
        const int highest = touch ? std::numeric_limits<int>::max() : 2;
        if (t_.size() < 5 || !integer(t_[4], e_.event.index) || e_.event.index < 0 || e_.event.index > highest)
            return touch ? "expected a finger id (0 or more)" : "expected a mouse button (0, 1 or 2)";
        return {};
    }

    std::string position(size_t at, bool optional) {
        // An up that stops before its position is only marked here, since the last position
        // depends on the events fed before it; FeedUntil fills it in. A lone X fails the size test
        // below.
        if (optional && t_.size() == at) {
            e_.keepPosition = true;
            return {};
        }
        if (t_.size() != at + 2) return "expected a position 'X Y'";
        double x = 0, y = 0;
        if (!number(t_[at], x) || !number(t_[at + 1], y)) return "the position must be two numbers";
        if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate)
            return "the position must be within -16384 to 16384 pixels";
        e_.event.position = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }

    std::string gamepad() {
        if (t_.size() != 5) return "expected 'gamepad AXIS VALUE'";
        const GamepadAxis axis = GamepadAxisFromName(t_[3]);
        if (axis == GamepadAxis::Count) return "unknown gamepad axis '" + std::string(t_[3]) + "'";
        double v = 0;
        if (!number(t_[4], v) || v < -1.0 || v > 1.0) return "the axis value must be a number from -1 to 1";
        e_.event.type = InputEvent::Type::GamepadAxisMove;
        e_.event.index = static_cast<int>(axis);
        e_.event.value = static_cast<float>(v);
        return {};
    }

    const std::vector<std::string_view>& t_;
    InputScript::Entry& e_;
};

InputEvent::Type touchType(InputEvent::Type mouseType) {
    switch (mouseType) {
    case InputEvent::Type::MouseDown: return InputEvent::Type::TouchDown;
    case InputEvent::Type::MouseUp: return InputEvent::Type::TouchUp;
    default: return InputEvent::Type::TouchMove;
    }
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& label, std::string& error) {
    InputScript script;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        // On the last line find gives npos, which min turns into the text's size, so pos ends one
        // past it and the loop stops. For "a\n" pos goes 0, 2, 3 against a size of 2.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const auto t = tokens(line);
        if (t.empty()) continue;
        const auto fail = [&](const std::string& why) {
            error = label + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (t[0] == "frame" || t[0] == "seed" || t[0] == "pause") {
            if (const std::string why = script.recordingLine(t); !why.empty()) return fail(why);
            continue;
        }
        Entry e;
        e.line = lineNo;
        if (t[0] != "at" || t.size() < 3) return fail("expected 'at SECONDS DEVICE ...'");
        if (!number(t[1], e.at) || e.at < 0.0) return fail("the time must be a number of seconds, 0 or more");
        if (const std::string why = LineParser(t, e).parse(); !why.empty()) return fail(why);
        script.entries_.push_back(e);
    }
    // FeedUntil stops at the first entry that is not due, so the list must be in time order. A
    // plain sort could swap a down and an up that share a time.
    std::ranges::stable_sort(script.entries_, {}, &Entry::at);
    return script;
}

std::string InputScript::recordingLine(const std::vector<std::string_view>& t) {
    if (t[0] == "seed") {
        std::uint64_t seed = 0;
        if (t.size() != 2 || !integer(t[1], seed)) return "expected 'seed N', a whole number";
        seed_ = seed;
        return {};
    }
    if (t[0] == "pause") {
        if (t.size() != 2 || (t[1] != "0" && t[1] != "1")) return "expected 'pause 1' or 'pause 0'";
        // frames_.size() is the index the next frame line will get: after two frame lines, "pause
        // 1" is stored with beforeFrame 2. After the last frame the index equals the number of
        // frames.
        pauses_.push_back({frames_.size(), t[1] == "1"});
        return {};
    }
    double dt = 0;
    if (t.size() != 2 || !number(t[1], dt) || dt < 0.0 || dt > kMaxFrameTime)
        return "expected 'frame SECONDS', a frame time from 0 to " + std::to_string(static_cast<int>(kMaxFrameTime));
    frames_.push_back(static_cast<float>(dt));
    return {};
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Read no further than the limit: an endless file (/dev/zero) stops there.
    std::string text;
    char chunk[1 << 16];
    // The size is tested before each 64 KiB chunk, so text may pass the limit by up to one chunk,
    // and that excess is what the check below detects. A file of exactly 64 MiB still loads.
    while (in && text.size() <= static_cast<size_t>(kMaxScriptBytes)) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    if (text.size() > static_cast<size_t>(kMaxScriptBytes)) {
        error = file.string() + ": larger than 64 MB; not an input script";
        return std::nullopt;
    }
    return Parse(text, file.string(), error);
}

void InputScript::FeedUntil(double time) {
    // The 1e-9 keeps an event from slipping a frame when summed frame times land a rounding error
    // below its time.
    while (next_ < entries_.size() && entries_[next_].at <= time + 1e-9) {
        const Entry& e = entries_[next_++];
        InputEvent ev = e.event;
        const bool touch = e.pointer == Pointer::Touch || (e.pointer == Pointer::Primary && Platform::IsMobile());
        if (e.pointer != Pointer::None && touch) {
            ev.type = touchType(ev.type);
            // Each finger has its own last position, apart from the mouse's, so an up without one
            // ends where that same pointer was last. The result is stored again for later events.
            if (e.keepPosition) ev.position = lastTouch_[ev.index];
            lastTouch_[ev.index] = ev.position;
        } else if (e.pointer != Pointer::None) {
            if (e.keepPosition) ev.position = lastMouse_;
            lastMouse_ = ev.position;
        }
        Input::Push(ev);
    }
}

std::string InputScript::FormatFrame(float dt) {
    char text[40];
    // Nine significant digits tell any two floats apart: 1/60 as a float prints as 0.0166666675
    // and, parsed and cast back in recordingLine, is the same float.
    std::snprintf(text, sizeof text, "frame %.9g", static_cast<double>(dt));
    return text;
}

std::string InputScript::FormatSeed(std::uint64_t seed) { return "seed " + std::to_string(seed); }

std::string InputScript::FormatPause(bool paused) { return paused ? "pause 1" : "pause 0"; }

std::string InputScript::Format(const InputEvent& e, double at) {
    using T = InputEvent::Type;
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    // With 0.0166666675 this writes 0.0166. Rounding to nearest would write 0.0167, which is later
    // than the frame's own time, and FeedUntil would hold the event for the next frame.
    out << "at " << std::floor(at * 1e4) / 1e4 << ' ';
    out.precision(1);
    const auto xy = [&] { out << ' ' << e.position.x << ' ' << e.position.y; };
    // Writes "mouse" or "touch" and never "pointer", so what a line replays as does not depend on
    // the platform.
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: out << "key " << (e.type == T::KeyDown ? "down " : "up ") << KeyName(e.key); break;
    case T::MouseDown:
    case T::MouseUp: out << "mouse " << (e.type == T::MouseDown ? "down " : "up ") << e.index; xy(); break;
    case T::MouseMove: out << "mouse move"; xy(); break;
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
        out << "touch " << (e.type == T::TouchDown ? "down " : e.type == T::TouchUp ? "up " : "move ") << e.index;
        xy();
        break;
    case T::GamepadAxisMove:
        out.precision(3);
        out << "gamepad " << GamepadAxisName(static_cast<GamepadAxis>(e.index)) << ' ' << e.value;
        break;
    case T::ReleaseAll: return {};
    }
    return out.str();
}

} // namespace gb
