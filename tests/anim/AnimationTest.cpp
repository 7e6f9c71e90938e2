/*
 * Tests clip playback through real frames: events, looping, interpolation, child paths, play
 * rules, warnings and the JSON form of clips. Make builds an object with a Recorder and an
 * Animation from clip text, and the tests then step the world and read the Recorder's call count
 * or the changed transform and colours. Times are picked around frame boundaries, so the step
 * lengths matter.
 */
#include "TestWorld.h"
#include "anim/WarningLog.h"
#include "core/Recorder.h"

#include "platform/anim/Animation.h"

namespace gb::test {
namespace {

// A stand-in for a UI graphic: a component with a colour field named "color".
class Tint : public Component {
    GB_COMPONENT(Tint, Component)
public:
    Color color = Color::white();
};
GB_DEFINE_COMPONENT(Tint)
void Tint::describe(TypeInfo<Tint>& t) { t.field("color", &Tint::color); }

constexpr float kFrame = 1.0f / 60.0f;

class Anim : public TestWorld {
protected:
    void SetUp() override {
        // The base goes first: it resets the statics and registers the platform's and the game's
        // types before the test's own are added.
        TestWorld::SetUp();
        RegisterRecorder();
        TypeRegistry::Get().add<Tint>();
    }

    // An object with a Recorder (the receiver of events) and an Animation of one clip.
    Animation* Make(const std::string& clipJson, bool playAutomatically = false) {
        // The warning test looks for this name in the log lines.
        GameObject* g = Create("dialogue");
        recorder = g->AddComponent<Recorder>();
        auto* a = g->AddComponent<Animation>();
        a->playAutomatically = playAutomatically;
        a->AddClip(ParseClip(clipJson));
        return a;
    }

    // Load errors fail the test but don't stop it, so a caller still gets a clip, perhaps an
    // incomplete one.
    static AnimationClip ParseClip(const std::string& text) {
        AnimationClip c;
        LoadContext ctx;
        EXPECT_TRUE(FieldCodec<AnimationClip>::read(c, nlohmann::json::parse(text), ctx));
        for (const auto& e : ctx.errors) ADD_FAILURE() << e.text();
        return c;
    }

    Recorder* recorder = nullptr;
};

TEST_F(Anim, EventFiresWhenPlayTimePassesIt) {
    Animation* a = Make(R"({"name": "pop", "length": 1, "events": [{"time": 0.5, "method": "Ping"}]})");
    a->Play("pop");
    // Stops one frame short of the event, at about 0.483 s. The two frames after it pass 0.5 even
    // if rounding shifts the count by one.
    StepSeconds(0.5 - kFrame);
    EXPECT_EQ(recorder->calls, 0);
    Step(2);
    EXPECT_EQ(recorder->calls, 1);
    StepSeconds(1.0);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(Anim, LoopFiresItsEventsOnEveryTurn) {
    Animation* a = Make(R"({"name": "spin", "wrap": "loop", "length": 0.5,
        "events": [{"time": 0, "method": "Ping"}, {"time": 0.25, "method": "Ping"}]})");
    a->Play("spin");
    StepSeconds(1.1);   // turns start at 0, 0.5 and 1.0; mid-turn events at 0.25 and 0.75
    // Three turn starts and two mid-turn events; the next one, at 1.25, is out of reach.
    EXPECT_EQ(recorder->calls, 5);
    EXPECT_TRUE(a->isPlaying());
    // One long frame over three turns still fires each turn's event.
    a->AddClip(ParseClip(R"({"name": "fast", "wrap": "loop", "length": 0.1, "events": [{"time": 0.05, "method": "Ping"}]})"));
    a->Play("fast");
    // The frame of 0.3 s passes 0.05, 0.15 and 0.25. The spin clip no longer plays, so it adds
    // nothing to the count.
    Step(1, 0.3f);
    EXPECT_EQ(recorder->calls, 5 + 3);
}

TEST_F(Anim, KeysInterpolateAndAOnceClipHoldsItsLastPose) {
    // The clip gives no length, and the test expects it to be over after 1.25 s, past its last
    // keys at 1.
    Animation* a = Make(R"({"name": "slide", "curves": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 1, "value": [10, 1, 0]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
        {"property": "scale", "keys": [{"time": 0.5, "value": [2, 2, 2]}, {"time": 1, "value": [1, 1, 1]}]}]})");
    Transform* t = a->transform();
    a->Play("slide");
    StepSeconds(0.25);
    EXPECT_NEAR(t->localPosition().x, 2.5f, 0.01f);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-5f);   // before the first key: its value
    // Angles are interpolated, not orientations: 0 and 360 degrees are the same orientation, so
    // blending those would not turn the object at all. A quarter of the way is 90 degrees about y,
    // which brings forward onto x.
    EXPECT_NEAR(glm::dot(t->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);   // a quarter of a full turn
    StepSeconds(1.0);
    EXPECT_FALSE(a->isPlaying());
    // Compared exactly, because the held pose must be the last key itself and not a value just
    // short of it.
    EXPECT_EQ(t->localPosition(), glm::vec3(10, 1, 0));
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-5f);
}

TEST_F(Anim, ChildPathsAndColourCurvesReachTheirTargets) {
    Animation* a = Make(R"({"name": "fade", "curves": [
        {"path": "Panel/Label", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
        {"path": "Panel", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 1, "value": "#0000ff80"}]}]})");
    // The children are made after the clip was added, so its paths can't be bound before Play.
    GameObject* panel = Create("Panel", a->transform());
    GameObject* label = Create("Label", panel->transform());
    auto* panelTint = panel->AddComponent<Tint>();
    auto* labelTint = label->AddComponent<Tint>();
    // Three different channel values, so a curve that touched more than alpha would show.
    labelTint->color = {0.2f, 0.4f, 0.6f, 1.0f};
    a->Play("fade");
    StepSeconds(0.5);
    EXPECT_NEAR(labelTint->color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(labelTint->color.g, 0.4f);   // alpha curves leave the colour
    StepSeconds(1.0);
    // The last key is a hex string whose final pair, 80, is 128 of 255; the first key is a list of
    // three numbers. Both forms must load in one curve.
    EXPECT_EQ(panelTint->color, Color(0, 0, 1, 128 / 255.0f));
}

TEST_F(Anim, PlayRulesAndScaledTime) {
    Animation* a = Make(R"({"name": "a", "length": 1})");
    a->AddClip(ParseClip(R"({"name": "b", "length": 1})"));
    a->Play("a");
    StepSeconds(0.5);
    a->Play("a");   // already playing: goes on
    EXPECT_NEAR(a->time(), 0.5f, 0.01f);
    a->Play("b");   // another clip: from the start
    EXPECT_TRUE(a->IsPlaying("b"));
    EXPECT_EQ(a->time(), 0.0f);
    Time::timeScale = 0.0f;
    // StepSeconds counts unscaled time, so a full second of frames runs while the clip stands
    // still.
    StepSeconds(1.0);
    EXPECT_EQ(a->time(), 0.0f);
    Time::timeScale = 0.5f;
    StepSeconds(1.0);
    // One second at half speed moves the clip by 0.5.
    EXPECT_NEAR(a->time(), 0.5f, 0.01f);
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    // Play without a name takes the clip named in this field.
    a->clip = "b";
    a->Play();
    EXPECT_TRUE(a->IsPlaying("b"));
}

TEST_F(Anim, PlaysAutomaticallyWhenShownAndStopsWhenHidden) {
    LoadInline(R"({"objects": [{"id": "l", "name": "loading", "active": false, "components": [
        {"type": "Animation", "playAutomatically": false, "clip": "spin",
         "clips": [{"name": "spin", "wrap": "loop", "length": 2}]}]}]})");
    GameObject* g = scene().roots().front()->gameObject();
    auto* a = g->GetComponent<Animation>();
    // Set while the object is still inactive, so it is the activation that starts the clip. No
    // frame is stepped before the check: the start happens inside SetActive.
    a->playAutomatically = true;
    g->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("spin"));
    g->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(Anim, MissingClipsAndMethodsWarnOnceNamingTheObject) {
    WarningLog log;
    // The loop reaches its event about five times in the second stepped below, yet a single
    // warning is expected.
    Animation* a = Make(R"({"name": "pop", "wrap": "loop", "length": 0.2, "events": [{"time": 0.1, "method": "Nope"}]})");
    EXPECT_FALSE(a->Play("dialogeAnimation"));
    EXPECT_FALSE(a->Play("dialogeAnimation"));
    EXPECT_FALSE(a->isPlaying());
    a->Play("pop");
    StepSeconds(1.0);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(log.countWith({"dialogue", "dialogeAnimation"}), 1u);
    EXPECT_EQ(log.countWith({"dialogue", "Nope"}), 1u);
    // The total shows that nothing else warned, which the two searches by word can't tell.
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(Anim, ClipFaultsAreLoadErrors) {
    // In order: an unknown wrap, an unknown property, a single number where scale needs three, an
    // event without a method, and a clip without a name.
    for (const char* bad : {R"({"name": "x", "wrap": "pingpong"})",
                            R"({"name": "x", "curves": [{"property": "size", "keys": []}]})",
                            R"({"name": "x", "curves": [{"property": "scale", "keys": [{"time": 0, "value": 1}]}]})",
                            R"({"name": "x", "events": [{"time": 1}]})", R"({"wrap": "once"})"}) {
        AnimationClip c;
        LoadContext ctx;
        EXPECT_FALSE(FieldCodec<AnimationClip>::read(c, nlohmann::json::parse(bad), ctx)) << bad;
        EXPECT_FALSE(ctx.errors.empty()) << bad;
    }
}

TEST_F(Anim, ClipsRoundTrip) {
    const AnimationClip c = ParseClip(R"({"name": "x", "wrap": "loop", "length": 2, "curves": [
        {"path": "a", "property": "alpha", "keys": [{"time": 1, "value": 0.5}, {"time": 0, "value": 0}]},
        {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]}],
        "events": [{"time": 1.5, "method": "Ping"}]})");
    // The alpha keys were given as 1 then 0.
    EXPECT_EQ(c.curves[0].keys[0].time, 0.0f);   // keys come sorted
    SaveContext s;
    const nlohmann::json first = FieldCodec<AnimationClip>::write(c, s);
    const AnimationClip again = ParseClip(first.dump());
    // The two written forms are compared, so a field lost or changed on the way through text shows
    // up here without a comparison of clips.
    EXPECT_EQ(FieldCodec<AnimationClip>::write(again, s), first);
}

} // namespace
} // namespace gb::test
