/*
 * Checks how scaled and real time drive fixed steps, coroutines and delayed calls by name. Each
 * test starts something on a Recorder, advances the world and counts what has happened, often with
 * timeScale at 0 to tell the two clocks apart. The fixture creates the recorder after clearing the
 * log.
 */
#include "TestWorld.h"
#include "core/Recorder.h"

namespace gb::test {
namespace {

class Routines : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterRecorder();
        HookLog().clear();
        rec = Create("g")->AddComponent<Recorder>();
    }
    Recorder* rec = nullptr;
};

// Counts before it waits, so the first step is taken as soon as the routine starts. The counter is
// held by reference and must outlive every resume.
Routine Counter(int& steps, float wait) {
    while (true) {
        ++steps;
        co_await WaitSeconds(wait);
    }
}

Routine Sequence(std::vector<std::string>& out, bool& flag) {
    out.push_back("begin");
    co_await NextFrame();
    out.push_back("frame");
    co_await WaitRealtime(0.5f);
    out.push_back("realtime");
    co_await WaitUntil([&] { return flag; });
    out.push_back("until");
}

TEST_F(Routines, FixedStepsFollowScaledTime) {
    int fixed = 0;
    struct Counting : Recorder {};
    Step(1, 0.0f);   // Start
    HookLog().clear();
    StepSeconds(1.0, 0.01f);
    for (auto& s : HookLog()) fixed += s == "r.FixedUpdate";
    // One second in frames of 0.01 s holds 50 fixed steps, one every 0.02 s or every second frame.
    EXPECT_EQ(fixed, 50);
    HookLog().clear();
    Time::timeScale = 0.0f;
    Step(10);
    int updates = 0;
    fixed = 0;
    for (auto& s : HookLog()) { fixed += s == "r.FixedUpdate"; updates += s == "r.Update"; }
    EXPECT_EQ(fixed, 0);
    // Frozen time still delivers Update each frame; only the fixed steps stop.
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(Time::deltaTime, 0.0f);
}

TEST_F(Routines, WaitSecondsIsScaledAndStandsStillAtTimeScaleZero) {
    int steps = 0;
    rec->StartCoroutine(Counter(steps, 1.0f));
    EXPECT_EQ(steps, 1);   // runs to its first wait at once
    StepSeconds(0.9);
    EXPECT_EQ(steps, 1);
    StepSeconds(0.2);
    EXPECT_EQ(steps, 2);
    Time::timeScale = 0.0f;
    StepSeconds(10.0);
    EXPECT_EQ(steps, 2);
    Time::timeScale = 2.0f;
    // At scale 2, 0.51 s give 1.02 scaled seconds, enough to finish the second wait, which began
    // about 0.1 s before the freeze.
    StepSeconds(0.51);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, WaitKindsResumeInOrder) {
    std::vector<std::string> out;
    bool flag = false;
    Time::timeScale = 0.0f;   // none of these waits is scaled
    rec->StartCoroutine(Sequence(out, flag));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    Step(1);
    EXPECT_EQ(out.back(), "frame");
    StepSeconds(0.6);
    EXPECT_EQ(out.back(), "realtime");
    Step(3);
    // Three frames with the flag still false add nothing to begin, frame and realtime.
    EXPECT_EQ(out.size(), 3u);
    flag = true;
    Step(1);
    EXPECT_EQ(out.back(), "until");
}

TEST_F(Routines, RoutinesEndWithDeactivationDestroyAndStop) {
    int a = 0, b = 0, c = 0;
    rec->StartCoroutine(Counter(a, 0.1f));
    rec->gameObject()->SetActive(false);
    rec->gameObject()->SetActive(true);
    StepSeconds(1.0);
    // Deactivation ends the routine for good; activating the object again does not bring it back.
    EXPECT_EQ(a, 1);

    rec->StartCoroutine(Counter(b, 0.1f));
    rec->StopAllCoroutines();
    StepSeconds(1.0);
    EXPECT_EQ(b, 1);

    rec->StartCoroutine(Counter(c, 0.1f));
    Destroy(rec->gameObject());
    StepSeconds(1.0);
    // The object lives until the end of its last frame, so one more resume is allowed. After that
    // the scheduler must hold no routine.
    EXPECT_LE(c, 2);
    EXPECT_EQ(world->scheduler().routineCount(), 0u);
}

TEST_F(Routines, InvokeCallsTheReflectedMethodByNameInScaledTime) {
    rec->Invoke("Ping", 0.5f);
    EXPECT_TRUE(rec->IsInvoking("Ping"));
    StepSeconds(0.45);
    EXPECT_EQ(rec->calls, 0);
    StepSeconds(0.1);
    EXPECT_EQ(rec->calls, 1);
    StepSeconds(1.0);
    EXPECT_EQ(rec->calls, 1);

    rec->Invoke("Ping", 0.2f);
    rec->CancelInvoke();
    StepSeconds(1.0);
    EXPECT_EQ(rec->calls, 1);

    rec->InvokeRepeating("Ping", 0.0f, 0.25f);
    StepSeconds(1.01);
    // The calls fall at 0, 0.25, 0.5, 0.75 and 1 s, five on top of the one already counted. The
    // extra 0.01 s makes sure the last is reached.
    EXPECT_EQ(rec->calls, 6);
    rec->CancelInvoke("Ping");

    rec->Invoke("NoSuchMethod", 0.0f);   // a warning, nothing else
    Step(2);
    EXPECT_EQ(rec->calls, 6);
}

} // namespace
} // namespace gb::test
