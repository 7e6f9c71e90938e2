/*
 * Tests moves and camera fades by stepping frames and reading positions, fade amounts and the
 * Recorder's call count. A move may name a method on a receiver to be called at its end, and that
 * call may start the next move. Camera fades use one global overlay, which has to be added before
 * a fade can act. Many waits run slightly past the nominal end, so that rounding in the summed
 * frames can't decide a result.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"
#include "core/Recorder.h"

#include "platform/anim/CameraFade.h"
#include "platform/anim/Tween.h"

namespace gb::test {
namespace {

// Slides its banner in, then out from the end call, as the level intro does.
class BannerIntro : public Component {
    GB_COMPONENT(BannerIntro, Component)
public:
    Ref<GameObject> banner;
    int backs = 0, ends = 0;
    void MoveBack() {
        ++backs;
        // Runs inside the end call of the previous move on the same banner. The method name must
        // match one registered in describe.
        Tween::MoveLocalX(banner.get(), -800.9f, 1.5f, gameObject(), "Done");
    }
    void Done() { ++ends; }
};
GB_DEFINE_COMPONENT(BannerIntro)
void BannerIntro::describe(TypeInfo<BannerIntro>& t) {
    t.field("banner", &BannerIntro::banner);
    t.method("MoveBack", &BannerIntro::MoveBack);
    t.method("Done", &BannerIntro::Done);
}

class Tweens : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterRecorder();
        TypeRegistry::Get().add<BannerIntro>();
        moved = Create("Names");
        // The y and z values are not zero, so a move that disturbed them would be caught.
        moved->transform()->setLocalPosition({-300, 2, 3});
        receiver = Create("LevelManager");
        recorder = receiver->AddComponent<Recorder>();
    }
    GameObject* moved = nullptr;
    GameObject* receiver = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(Tweens, MoveEndsExactlyThenMakesItsNamedCall) {
    // Linear is asked for so that half the time means half the way, about -146.5.
    Tween::MoveLocalX(moved, 7.06f, 2.5f, receiver, "Ping", Ease::Linear);
    StepSeconds(1.25);
    EXPECT_NEAR(moved->transform()->localPosition().x, (-300 + 7.06f) / 2, 0.5f);
    EXPECT_EQ(recorder->calls, 0);
    // The extra half frame makes sure the last frame of the move is included.
    StepSeconds(1.25 + 1.0 / 120);
    // Exact: the end value is set as given, not left where the last interpolation fell.
    EXPECT_EQ(moved->transform()->localPosition(), glm::vec3(7.06f, 2, 3));
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_FALSE(Tween::IsMoving(moved));
    StepSeconds(1.0);
    EXPECT_EQ(recorder->calls, 1);
}

TEST_F(Tweens, AnEndCallMayStartTheNextMoveOfTheSameObject) {
    auto* intro = receiver->AddComponent<BannerIntro>();
    intro->banner = moved;
    Tween::MoveLocalX(moved, 7.06f, 2.5f, receiver, "MoveBack");
    StepSeconds(2.5 + 1.0 / 120);
    EXPECT_EQ(intro->backs, 1);
    // The finished move must not take the new one with it when it is removed.
    EXPECT_TRUE(Tween::IsMoving(moved));
    StepSeconds(1.5);
    EXPECT_EQ(intro->ends, 1);
    EXPECT_FLOAT_EQ(moved->transform()->localPosition().x, -800.9f);
}

TEST_F(Tweens, MovesStandStillAtTimeScaleZero) {
    Tween::MoveLocalX(moved, 0.0f, 1.0f, receiver, "Ping");
    Time::timeScale = 0.0f;
    StepSeconds(5.0);
    EXPECT_EQ(moved->transform()->localPosition().x, -300.0f);
    EXPECT_EQ(recorder->calls, 0);
    Time::timeScale = 1.0f;
    // The whole second is still to run, since none of it passed while time stood still; the 0.05
    // is slack.
    StepSeconds(1.05);
    EXPECT_EQ(recorder->calls, 1);
}

TEST_F(Tweens, ANewMoveReplacesTheRunningOneAndItsCall) {
    Tween::MoveLocalX(moved, 100.0f, 1.0f, receiver, "Ping");
    StepSeconds(0.5);
    // Without a receiver this move has no end call. The first one would have ended at x 100 and
    // pinged within the two seconds stepped next.
    Tween::MoveLocalX(moved, 5.0f, 0.5f);
    StepSeconds(2.0);
    EXPECT_EQ(moved->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(recorder->calls, 0);
}

TEST_F(Tweens, ZeroTimeJumpsOnTheNextFrame) {
    Tween::MoveLocalX(moved, 1.0f, 0.0f, receiver, "Ping");
    // The call itself moves nothing, even with zero time; the next frame does.
    EXPECT_EQ(moved->transform()->localPosition().x, -300.0f);
    Step();
    EXPECT_EQ(moved->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(recorder->calls, 1);
}

TEST_F(Tweens, MissingThingsWarnOnceAndNothingElseHappens) {
    WarningLog log;
    Tween::MoveLocalX(nullptr, 1.0f, 1.0f, receiver, "Ping");
    // The name matches no method, so the end call gives the warning.
    Tween::MoveLocalX(moved, 1.0f, 0.1f, receiver, "MoveBak");
    StepSeconds(0.5);
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_EQ(log.countWith({"LevelManager", "MoveBak"}), 1u);
    // A moved object destroyed mid-way: the move and its call are dropped.
    GameObject* doomed = Create("doomed");
    Tween::MoveLocalX(doomed, 1.0f, 1.0f, receiver, "Ping");
    Destroy(doomed);
    StepSeconds(2.0);
    EXPECT_EQ(recorder->calls, 0);
    // One warning for the null object and one for the unknown method; the destroyed object adds
    // none.
    EXPECT_EQ(log.count(), 2u);
}

TEST(Easing, EndsAreFixedAndCurvesStayInRange) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutExpo,
                   Ease::InOutExpo}) {
        // The tolerance matters for the exponential curves: the usual form, 1 - 2^(-10t), is still
        // about 0.00098 short at t = 1. At t = 0.2 it gives 0.75, which the last check relies on.
        EXPECT_NEAR(Tween::Apply(e, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(Tween::Apply(e, 1.0f), 1.0f, 1e-3f);
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            EXPECT_GE(Tween::Apply(e, t), -1e-3f);
            EXPECT_LE(Tween::Apply(e, t), 1.0f + 1e-3f);
        }
    }
    EXPECT_GT(Tween::Apply(Ease::OutExpo, 0.2f), 0.7f);   // most of the way early
}

// Camera fade -----------------------------------------------------------------------------

class Fade : public TestWorld {};

TEST_F(Fade, StandsStillAtTimeScaleZero) {
    CameraFade::Add();
    CameraFade::To(1.4f, 5.0f);
    StepSeconds(2.5);
    const float half = CameraFade::Amount();
    EXPECT_NEAR(half, 0.7f, 0.01f);
    Time::timeScale = 0.0f;
    StepSeconds(10.0);
    // Exactly equal, since not even one frame's worth may be added while time stands still.
    EXPECT_EQ(CameraFade::Amount(), half);
    EXPECT_TRUE(CameraFade::Fading());
}

TEST_F(Fade, AmountsAboveOneStayDarkLongerOnTheWayBack) {
    CameraFade::Add();
    CameraFade::To(1.4f, 5.0f);
    StepSeconds(5.0 + 1.0 / 120);
    EXPECT_FLOAT_EQ(CameraFade::Amount(), 1.4f);
    // The amount may exceed 1, but the alpha is capped there.
    EXPECT_EQ(CameraFade::Alpha(), 1.0f);
    CameraFade::Add();   // idempotent: the amount stays
    EXPECT_FLOAT_EQ(CameraFade::Amount(), 1.4f);
    // From 1.4 over 5 s the amount falls by 0.28 a second, and the alpha starts to drop only once
    // it is below 1.
    CameraFade::To(0.0f, 5.0f);
    StepSeconds(1.0);   // amount 1.12: still fully dark
    EXPECT_EQ(CameraFade::Alpha(), 1.0f);
    StepSeconds(2.5);   // amount 0.42
    EXPECT_NEAR(CameraFade::Alpha(), 0.42f, 0.01f);
    StepSeconds(2.0);
    EXPECT_EQ(CameraFade::Alpha(), 0.0f);
    EXPECT_FALSE(CameraFade::Fading());
}

TEST_F(Fade, FromJumpsThenReturnsAndANewFadeReplacesIt) {
    CameraFade::Add();
    CameraFade::From(2.0f, 2.0f);
    EXPECT_EQ(CameraFade::Amount(), 2.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(CameraFade::Amount(), 1.0f, 0.01f);
    StepSeconds(1.05);
    EXPECT_EQ(CameraFade::Amount(), 0.0f);
    // From and To in one frame, as the mixer truck does: the To wins, starting dark.
    CameraFade::From(2.0f, 2.0f);
    CameraFade::To(0.0f, 1.0f);
    StepSeconds(0.5);
    // The To starts at the 2.0 that From just set and halves it in half its second. At the From's
    // own pace the amount would be 1.5 here.
    EXPECT_NEAR(CameraFade::Amount(), 1.0f, 0.02f);
    StepSeconds(0.55);
    EXPECT_EQ(CameraFade::Amount(), 0.0f);
}

TEST_F(Fade, WithoutTheOverlayItWarnsOnceAndASceneChangeRemovesIt) {
    WarningLog log;
    CameraFade::To(1.0f, 1.0f);
    CameraFade::From(1.0f, 1.0f);
    // A repeat of the first kind, which must not warn again.
    CameraFade::To(1.0f, 1.0f);
    Step();
    EXPECT_EQ(CameraFade::Amount(), 0.0f);
    EXPECT_FALSE(CameraFade::Added());
    EXPECT_EQ(log.count(), 2u);   // one per kind of fade
    CameraFade::Add();
    CameraFade::To(1.0f, 0.0f);
    Step();
    EXPECT_EQ(CameraFade::Alpha(), 1.0f);
    // The overlay belongs to the scene being replaced, so a fade in the next one needs Add again.
    world->SetActiveScene(std::make_unique<Scene>("next"));
    EXPECT_FALSE(CameraFade::Added());
    EXPECT_EQ(CameraFade::Alpha(), 0.0f);
}

} // namespace
} // namespace gb::test
