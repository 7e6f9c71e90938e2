#pragma once
// Timer: the level countdown, from 9:59 in scaled time. A minute rolls over as soon as its
// whole seconds reach 0 and restarts at 59, so each lasts 58 s and time-up comes after
// 580 s. Time-up is raised once; the count then stops. Once the level has ended in any way
// the countdown's text is hidden.
#include "platform/reflect/TypeRegistry.h"

#include <string>

namespace gb {

class GameCompleteScript;

class Timer : public Component {
    GB_COMPONENT(Timer, Component)
public:
    Ref<GameObject> text;                      // carries the Text that shows the countdown
    float sec = 59.0f;                         // seconds part; 59 again at scene start
    int min = 9;                               // minutes part; 9 again at scene start
    Ref<GameCompleteScript> gamecompscript;    // receives TimeUp

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The display of a remaining time: "09:58", "08:05", "00:07"; empty for negative minutes.
    static std::string Format(int min, float sec);

private:
    bool hideAtEnd();   // whether the level has ended (the text hidden then)
    bool timeUpRaised_ = false;
};

} // namespace gb
