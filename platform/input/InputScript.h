#pragma once
// InputScript: timed input events from a text file (--input-script), fed through the
// same queue as the devices. One event per line; '#' starts a comment.
//
//   at 1.50 key down Space              at 1.60 key up Space
//   at 2.0 pointer down 640 360         the primary pointer: the left mouse button,
//   at 2.1 pointer move 700 360         or finger 0 where the touch-platform rules apply
//   at 2.2 pointer up                   (up keeps the last position unless given one)
//   at 3.0 touch down 1 200 100         a finger by id: down, move, up [x y]
//   at 3.0 mouse down 1 200 100         a mouse button by number: down, up [x y]; move x y
//   at 4.0 gamepad LeftX -1             a gamepad axis and its value
//
// Times are seconds of unscaled game time since start; an event is fed in the first frame
// at or after its time, in file order among equal times. Positions are screen pixels with
// the origin at the bottom left.
//
// A recording (--record-input) also holds the random source's seed and, before the events of
// each frame, that frame's time, so --replay runs the same frames:
//
//   seed 42
//   frame 0.0166666675
//   at 0.0166 key down W
//   pause 1                             the window lost focus before the next frame (0: back)
//
// Played with --input-script, a recording's seed and frame lines are left aside.
#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class InputScript {
public:
    enum class Pointer { Primary, Touch, Mouse, None };
    struct Entry {
        double at = 0.0;
        int line = 0;
        Pointer pointer = Pointer::None;   // which pointer a pointer event is for
        bool keepPosition = false;         // an up without a position
        InputEvent event;
    };

    // Parses a script; on a malformed line returns nullopt and sets error to "LABEL:LINE: why".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& label, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
    // The line that replays `e` at `at` seconds (rounded down, so it is fed in the same frame);
    // empty for events a script cannot hold.
    static std::string Format(const InputEvent& e, double at);
    // The line of a frame of `dt` seconds, read back to the same float; the seed's line.
    static std::string FormatFrame(float dt);
    static std::string FormatSeed(std::uint64_t seed);
    static std::string FormatPause(bool paused);

    // Pushes every event due at `time` (unscaled seconds) that was not pushed yet.
    void FeedUntil(double time);
    bool finished() const { return next_ >= entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // A recording's frame times, in order; empty for a script of times only.
    const std::vector<float>& frameTimes() const { return frames_; }
    const std::optional<std::uint64_t>& seed() const { return seed_; }
    struct Pause {
        size_t beforeFrame;   // index into frameTimes()
        bool paused;
    };
    // The application pauses and resumes of a recording (focus lost and back), in order.
    const std::vector<Pause>& pauses() const { return pauses_; }

private:
    static constexpr double kMaxFrameTime = 1.0;   // seconds; the frame clamps longer ones anyway
    // A "frame", "seed" or "pause" line of a recording; an error text, empty when it is good.
    std::string recordingLine(const std::vector<std::string_view>& t);

    std::vector<Entry> entries_;
    std::vector<float> frames_;
    std::optional<std::uint64_t> seed_;
    std::vector<Pause> pauses_;
    size_t next_ = 0;
    glm::vec2 lastMouse_{0.0f};
    std::map<int, glm::vec2> lastTouch_;
};

} // namespace gb
