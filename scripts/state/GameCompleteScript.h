#pragma once
// GameCompleteScript: the result panels. Level complete (score from the time left, and the
// "LevelNo" / "UnLockedLevels" record advanced once per scene run), level failed and time
// up. Each shows its panel with the final time and freezes the game.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class SoundManager;
class Timer;

class GameCompleteScript : public Component {
    GB_COMPONENT(GameCompleteScript, Component)
public:
    Ref<GameObject> levelcomp;        // level-complete panel
    Ref<GameObject> levelfail;        // level-failed panel
    Ref<GameObject> timeup;           // time-up panel
    Ref<GameObject> warning;          // closed by warningdialoge
    Ref<GameObject> NextBtn;          // next-level button on the complete panel
    Ref<Timer> time;                  // the level countdown
    Ref<GameObject> timer;            // HUD object whose Text shows the countdown
    Ref<GameObject> timerTextFinal;   // Text on the result panels showing the final time
    Ref<GameObject> score;            // Text showing the score
    Ref<SoundManager> sound1;

    void LevelComp();
    void LevelFail();
    void TimeUp();
    void warningdialoge();
    void setScore(int scre);          // shows it and freezes the game

    // (whole seconds + 60 × minutes) × 2 + 180: 1378 at 9:59, 180 with nothing left.
    static int Score(int secnd, int min) { return (secnd + 60 * min) * 2 + 180; }

private:
    void showFinalTime();

    int scre = 0;
    int secnd = 0;
    int min = 0;
    bool done = false;                // the completion has been counted
};

} // namespace gb
