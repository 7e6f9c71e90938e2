/*
 * Checks the end of a level: the countdown, the complete, fail and time-up panels, the score, and
 * the saved progress and bests. A Timer counts down and calls GameCompleteScript when it runs out;
 * the tests also call that script directly. It shows a panel, freezes the time scale and moves the
 * remaining time from the HUD to the final text. ResultPanel then writes the labelled summary and
 * keeps records in Prefs. The time scale, Prefs and LevelEnding's statics outlive a single call,
 * so repeated runs must reset what they reuse.
 */
#include "state/SpineWorld.h"

#include "platform/audio/AudioSource.h"
#include "platform/io/Prefs.h"
#include "scripts/GameKeys.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/ResultPanel.h"
#include "scripts/state/StarTimes.h"
#include "scripts/state/Timer.h"

namespace gb::test {
namespace {

// Builds one result screen with its timer and sounds, fully wired, and runs one frame, so each
// test starts with the clock already just below 09:59.
class ResultPanels : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        complete = Panel("complete");
        failed = Panel("failed");
        timeUp = Panel("timeup");
        next = Create("next");
        hudTimer = Label("hudTimer");
        finalTime = Panel("finalTime");
        finalTime->AddComponent<Text>();
        scoreText = Panel("score");
        scoreText->AddComponent<Text>();
        GameObject* sounds = Create("SoundManager");
        // One-shot sounds are counted on this source and the looping music plays on the other, so
        // a test can tell a clip being played from the music being stopped.
        effects = sounds->AddComponent<AudioSource>();
        music = sounds->AddComponent<AudioSource>();
        music->clip = AudioClip::Get("gameplay_music");
        music->loop = true;
        sound = sounds->AddComponent<SoundManager>();
        sound->source = effects;
        sound->source1 = music;
        sound->gameoverclip = AudioClip::Get("game_over");
        sound->gamecompleteclip = AudioClip::Get("level_complete");
        sound->buttonClip = AudioClip::Get("click");

        timer = hudTimer->AddComponent<Timer>();
        timer->text = hudTimer;
        gcs = Create("gcs")->AddComponent<GameCompleteScript>();
        gcs->levelcomp = complete;
        gcs->levelfail = failed;
        gcs->timeup = timeUp;
        gcs->NextBtn = next;
        gcs->time = timer;
        gcs->timer = hudTimer;
        gcs->timerTextFinal = finalTime;
        gcs->score = scoreText;
        gcs->sound1 = sound;
        // The timer and the script refer to each other: the timer reports that time is up, and the
        // script reads the time left for the score. Both links must be set before the first frame.
        timer->gamecompscript = gcs;
        Step();
        // The music has to be playing already, or its silence after a completion would prove
        // nothing.
        music->Play();
    }
    std::string score() { return TextOf(scoreText); }

    GameObject *complete, *failed, *timeUp, *next, *hudTimer, *finalTime, *scoreText;
    AudioSource *effects, *music;
    SoundManager* sound;
    Timer* timer;
    GameCompleteScript* gcs;
};

TEST_F(ResultPanels, CompletionAtTheFirstMomentScores1378AndFreezes) {
    // The first frame has already taken a little off the clock, so the starting value is put back.
    // No frame runs before LevelComp, so the label is set by hand as well.
    timer->sec = 59.0f;
    timer->min = 9;
    hudTimer->GetComponent<Text>()->text = "09:59";
    gcs->LevelComp();
    EXPECT_TRUE(complete->activeSelf());
    EXPECT_TRUE(scoreText->activeSelf());
    // The expected scores fit 180 plus 2 for each whole second on the clock, with minutes counted
    // as 60: 9 * 60 + 59 = 599, and 180 + 1198 = 1378.
    EXPECT_EQ(score(), "1378");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(finalTime->activeSelf());
    EXPECT_EQ(TextOf(finalTime), "09:59");
    EXPECT_FALSE(hudTimer->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(effects->oneShotCount(), 1);
}

TEST_F(ResultPanels, CompletionWithNoTimeLeftScores180) {
    // Only whole seconds score, so 0.7 s counts as 0 and the base of 180 remains.
    timer->sec = 0.7f;
    timer->min = 0;
    gcs->LevelComp();
    EXPECT_EQ(score(), "180");
}

TEST_F(ResultPanels, CompletionCountsOnceAndLevelTenHidesNext) {
    Prefs::SetInt("LevelNo", 10);
    Prefs::SetInt("UnLockedLevels", 11);
    gcs->LevelComp();
    const std::string first = score();
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 11);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 11);
    EXPECT_FALSE(next->activeSelf());

    // These values would expose a second count: LevelNo would become 4, the next button would be
    // hidden or changed, and 10 s left would score 200 instead of the first result.
    Prefs::SetInt("LevelNo", 3);
    next->SetActive(true);
    timer->sec = 10.0f;
    timer->min = 0;
    gcs->LevelComp();   // shown again, clip again, nothing counted
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 3);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(score(), first);
    EXPECT_EQ(effects->oneShotCount(), 2);
}

TEST_F(ResultPanels, FirstCompletionUnlocksFromAFreshRecord) {
    gcs->LevelComp();
    // With nothing saved both values read as 0, and the completion moves each to 1.
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 1);
    EXPECT_EQ(Prefs::GetInt("UnLockedLevels"), 1);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(ResultPanels, FailOrTimeUpAfterCompletionShowsTheirPanelWithScoreZero) {
    Prefs::SetInt("LevelNo", 4);
    gcs->LevelComp();
    gcs->LevelFail();
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(score(), "0");
    // The completion moved 4 to 5, and the failure after it neither takes that back nor adds to
    // it.
    EXPECT_EQ(Prefs::GetInt("LevelNo"), 5);
    gcs->TimeUp();
    EXPECT_TRUE(timeUp->activeSelf());
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(analytics->texts.empty());
    EXPECT_TRUE(ads->calls.empty());
    // This key differs from "LevelNo" in case and is a separate entry, which must not be written.
    EXPECT_FALSE(Prefs::HasKey("levelno"));
}

TEST_F(ResultPanels, WarningDialogueClosesAndResumes) {
    GameObject* warning = Create("warning");
    gcs->warning = warning;
    Time::timeScale = 0.0f;
    gcs->warningdialoge();
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(effects->oneShotCount(), 1);
}

TEST_F(ResultPanels, CountdownRunsFromNineFiftyNineWithFiftyEightSecondMinutes) {
    EXPECT_EQ(TextOf(hudTimer), "09:58");   // the first frame
    // The clock reads 59 - 48 = 11 s less the frame from SetUp, so just under 11, and whole
    // seconds show 10.
    StepSeconds(48.0, 0.1f);
    EXPECT_EQ(TextOf(hudTimer), "09:10");
    StepSeconds(1.0, 0.1f);
    EXPECT_EQ(TextOf(hudTimer), "09:09");
    StepSeconds(8.0, 0.1f);                 // 57 s in
    EXPECT_EQ(timer->min, 9);
    EXPECT_EQ(TextOf(hudTimer), "09:01");
    // A minute ends when its seconds fall below 1, not at 0. Going from 59 to 1 takes 58 s, after
    // which the seconds start again at 59.
    StepSeconds(1.0, 0.1f);                 // 58 s in: rolled over
    EXPECT_EQ(timer->min, 8);
    EXPECT_EQ(TextOf(hudTimer), "08:59");
}

TEST_F(ResultPanels, CountdownStandsStillAtTimeScaleZero) {
    // Running for a while first makes sure the clock was really moving before it is stopped.
    StepSeconds(3.0, 0.1f);
    const float sec = timer->sec;
    Time::timeScale = 0.0f;
    StepSeconds(30.0, 0.1f);
    EXPECT_EQ(timer->sec, sec);
}

TEST_F(ResultPanels, TimeUpAfter580Seconds) {
    // Ten minutes of 58 s make 580 s. After 579.8 s the last minute has used 57.8 s, leaving about
    // 1.2 s, shown as 00:01; the next 0.5 s crosses the limit.
    StepSeconds(579.8);
    EXPECT_EQ(timer->min, 0);
    EXPECT_EQ(TextOf(hudTimer), "00:01");
    EXPECT_FALSE(timeUp->activeSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(timeUp->activeSelf());
    EXPECT_FALSE(hudTimer->activeSelf());
    EXPECT_EQ(TextOf(finalTime), "00:00");
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(ResultPanels, TimerAwayFromTheHudRaisesTimeUpOnce) {
    GameObject* elsewhere = Create("elsewhere");
    auto* other = elsewhere->AddComponent<Timer>();
    other->gamecompscript = gcs;
    Step();
    // Set after the timer's first frame, because starting a timer resets it to 09:59 and would
    // overwrite these values.
    other->min = 0;
    other->sec = 0.5f;
    Step();
    EXPECT_TRUE(timeUp->activeSelf());
    // Time-up hides the HUD timer but not this object, so this timer goes on getting frames. With
    // the panel hidden and time running again, a second call would show up as the panel reopening.
    timeUp->SetActive(false);
    Time::timeScale = 1.0f;
    Step(5);
    EXPECT_FALSE(timeUp->activeSelf());
}

// The clock counts the player's time: it reads 09:59 until GO, stands through what holds it
// (an objective panel, the prologue) and the background, and still times up after 580 s of play.
TEST_F(ResultPanels, ClockWaitsForGoAndStandsWhileHeld) {
    // Left active, the fixture's own timer would run through the waits below and raise time-up
    // before the clock under test is done.
    hudTimer->SetActive(false);   // only the clock below counts
    GameObject* shown = Label("clock");
    GameObject* objective = Panel("objective");
    auto* clock = shown->AddComponent<Timer>();
    clock->text = shown;
    clock->startAtGo = true;
    clock->holds = {objective};
    clock->gamecompscript = gcs;
    Step();
    StepSeconds(30.0, 0.1f);
    EXPECT_EQ(TextOf(shown), "09:59");
    // From here the clock may run, but the objective panel is shown at once, so the next 25 s are
    // held by that alone.
    clock->StartClock();
    objective->SetActive(true);
    StepSeconds(25.0, 0.1f);
    EXPECT_EQ(TextOf(shown), "09:59");
    objective->SetActive(false);
    clock->OnApplicationPause(true);
    StepSeconds(10.0, 0.1f);
    EXPECT_EQ(TextOf(shown), "09:59");
    clock->OnApplicationPause(false);
    StepSeconds(579.8);
    EXPECT_EQ(TextOf(shown), "00:01");
    // Played time leaves out the 30 s before the start, the 25 s behind the panel and the 10 s in
    // the background, 65 s in all.
    EXPECT_NEAR(clock->playedSeconds(), 579.8f, 0.2f);
    EXPECT_FALSE(timeUp->activeSelf());
    StepSeconds(0.5);
    EXPECT_TRUE(timeUp->activeSelf());
}

class ResultPanelLines : public ResultPanels {
protected:
    // Adds a summary to a result panel. The plain time and score texts are listed as replaced, so
    // they are hidden once the summary shows.
    ResultPanel* Summary(GameObject* panel, ResultKind kind) {
        auto* r = panel->AddComponent<ResultPanel>();
        r->kind = kind;
        r->timer = timer;
        r->summary = Label(panel->name + "Summary")->GetComponent<Text>();
        r->replaces = {finalTime, scoreText};
        return r;
    }
    // Plays `seconds` and completes: the panel's lines.
    std::string CompleteAfter(double seconds) {
        LevelEnding::ResetStatics();   // each run is a level played afresh
        complete->SetActive(false);
        // A completion hides this object and the timer on it, and an inactive timer would not
        // count.
        hudTimer->SetActive(true);
        Time::timeScale = 1.0f;
        // Called by hand because this timer has already started once; it puts the clock back to
        // 09:59.
        timer->Start();
        StepSeconds(seconds, 0.1f);
        gcs->LevelComp();
        Step();
        return complete->GetComponent<ResultPanel>()->summary->text;
    }
};

TEST_F(ResultPanelLines, CompletePanelLabelsTimesAndScoreWithTheBestSoFar) {
    Gameconstant::ChooseStoryLevel(3);
    Summary(complete, ResultKind::Complete);
    const std::string oneStar = "Stars: \u2605\u2606\u2606\n";
    // 60.3 s is one 58 s minute plus 2.3 s, so the clock reads 08:56 although the time taken is
    // 01:00. The score is 180 + 2 * 536 = 1252.
    EXPECT_EQ(CompleteAfter(60.3),
              "New best!\n" + oneStar + "Time taken: 01:00   new best\nTime left: 08:56   new best\nScore: 1252   new best");
    EXPECT_FALSE(scoreText->activeSelf());
    EXPECT_FALSE(finalTime->activeSelf());
    // A slower run has no headline and shows the stored bests beside its own values. Two 58 s
    // minutes and 4.3 s leave 07:54, which scores 180 + 2 * 474 = 1128.
    EXPECT_EQ(CompleteAfter(120.3),
              oneStar + "Time taken: 02:00   best 01:00\nTime left: 07:54   best 08:56\nScore: 1128   best 1252");
    EXPECT_EQ(CompleteAfter(30.3), "New best!\n" + oneStar +
                                       "Time taken: 00:30   new best (was 01:00)\nTime left: 09:28   new best (was 08:56)\n"
                                       "Score: 1316   new best (was 1252)");
    // Records are kept per level under the pref prefix plus "level3", the time in whole seconds:
    // 30.3 is stored as 30.
    EXPECT_EQ(Prefs::GetInt(std::string(keys::pref::BestTime) + "level3"), 30);
    EXPECT_EQ(Prefs::GetInt(std::string(keys::pref::BestScore) + "level3"), 1316);
    EXPECT_FALSE(Prefs::HasKey(std::string(keys::pref::BestScore) + "level4"));
}

// The shown group's times give the stars; the stored stars only go up, whatever a slower
// win earns (and a group without times gives one star for a win, as above).
TEST_F(ResultPanelLines, StarsComeFromTheLevelsTimesAndTheStoredStarsOnlyGoUp) {
    Gameconstant::ChooseStoryLevel(3);
    auto* times = Create("Level3")->AddComponent<StarTimes>();
    times->threeStars = 40.0f;
    times->twoStars = 90.0f;
    Summary(complete, ResultKind::Complete);
    const std::string stars = std::string(keys::pref::Stars) + "level3";
    struct Case { double seconds; const char* shown; int kept; };
    // With limits of 40 and 90 s, 60.3 s earns two stars and 120.3 s one, but two stay stored. A
    // run of 90 s still earns two. 39.9 s raises the record to three, and the last run shows two
    // while three are kept.
    for (Case c : {Case{60.3, "Stars: \u2605\u2605\u2606", 2}, Case{120.3, "Stars: \u2605\u2606\u2606", 2},
                   Case{90.0, "Stars: \u2605\u2605\u2606", 2}, Case{39.9, "Stars: \u2605\u2605\u2605", 3},
                   Case{60.3, "Stars: \u2605\u2605\u2606", 3}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NE(CompleteAfter(c.seconds).find(c.shown), std::string::npos);
        EXPECT_EQ(Prefs::GetInt(stars), c.kept);
    }
    // Taking the larger of 7 and 1 would keep the bad value for good, so a stored count out of
    // range must not take part in the comparison.
    Prefs::SetInt(stars, 7);   // damage reads as none, and a win mends it
    EXPECT_EQ(ResultPanel::KeepStars("level3", 1), 1);
}

TEST_F(ResultPanelLines, FailAndTimeUpPanelsSayWhy) {
    ResultPanel* fail = Summary(failed, ResultKind::Fail);
    Summary(timeUp, ResultKind::TimeUp);
    StepSeconds(12.3, 0.1f);
    gcs->LevelFail();
    Step();
    EXPECT_EQ(fail->summary->text, "The level has failed\nTime played: 00:12");
    failed->SetActive(false);
    LevelEnding::Because("The dumper fell in the water");
    // The first reason given is the one shown; later ones do not replace it.
    LevelEnding::Because("a later reason");
    // The summary is rewritten when the panel is activated, so hiding and showing it picks up the
    // new reason without a frame in between.
    failed->SetActive(true);
    EXPECT_EQ(fail->summary->text, "The dumper fell in the water\nTime played: 00:12");
    gcs->TimeUp();
    // The time-up panel has its own wording and does not use the reason recorded for the failure.
    EXPECT_EQ(timeUp->GetComponent<ResultPanel>()->summary->text, "Time is up\nTime played: 00:12");
    EXPECT_EQ(ResultPanel::MachineName("Scoopexcavator"), "excavator");
    EXPECT_EQ(ResultPanel::MachineName("Unknown"), "machine");
}

// Seconds are cut, not rounded, so 58.9 shows 58. Slightly negative seconds show 00, which covers
// a frame that overshoots zero, and negative minutes give an empty text.
TEST(TimerFormat, DisplaysMinutesAndWholeSecondsWithLeadingZeros) {
    struct Case { int min; float sec; const char* text; };
    for (Case c : {Case{9, 58.9f, "09:58"}, Case{9, 9.5f, "09:09"}, Case{1, 10.0f, "01:10"}, Case{0, 59.0f, "00:59"},
                   Case{0, 7.2f, "00:07"}, Case{0, 0.4f, "00:00"}, Case{0, -0.01f, "00:00"}, Case{-1, 5.0f, ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Timer::Format(c.min, c.sec), c.text);
    }
}

} // namespace
} // namespace gb::test
