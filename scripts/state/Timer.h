#pragma once
// Timer: the level countdown, from 9:59 in scaled time. A minute rolls over as soon as its
// whole seconds reach 0 and restarts at 59, so each lasts 58 s and time-up comes after
// 580 s of play. Time-up is raised once; the count then stops. The clock counts only the
// player's time: with startAtGo it waits for StartClock (the intro's GO), and it stands
// still while any of `holds` is shown (prologue, objective panel) and while the game is in
// the background (an interstitial). Once the level has ended in any way the
// countdown's text is hidden.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace gb {

class GameCompleteScript;

class Timer : public Component {
    GB_COMPONENT(Timer, Component)
public:
    Ref<GameObject> text;                      // carries the Text that shows the countdown
    float sec = 59.0f;                         // seconds part; 59 again at scene start
    int min = 9;                               // minutes part; 9 again at scene start
    Ref<GameCompleteScript> gamecompscript;    // receives TimeUp
    bool startAtGo = false;                    // wait for StartClock before counting
    std::vector<Ref<GameObject>> holds;        // the count stands while any of these is shown

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool pauseStatus) override;
    void StartClock();
    bool counting() const;
    float playedSeconds() const { return played_; }   // counted so far
    // The record this run plays, for its best results: "level3", "task2" (read at scene start,
    // before a win advances the task record).
    const std::string& record() const { return record_; }

    // The display of a remaining time: "09:58", "08:05", "00:07"; empty for negative minutes.
    static std::string Format(int min, float sec);

private:
    bool hideAtEnd();   // whether the level has ended (the text hidden then)
    bool timeUpRaised_ = false;
    bool started_ = false;
    bool backgrounded_ = false;
    float played_ = 0.0f;
    std::string record_;
};

} // namespace gb
