#pragma once
// FocusPause: turns the window's focus (or a phone's background and return) into
// OnApplicationPause(true) and OnApplicationPause(false) for every component, once per
// change: a window that gains focus at start, or loses it twice, sends nothing new.
namespace gb {

class World;

class FocusPause {
public:
    void Focus(World& world, bool focused);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

} // namespace gb
