/*
 * Checks the order in which components get their hooks, when objects are activated and destroyed,
 * how look-ups order their results, and what transforms and clones keep. Recorder components write
 * "label.Hook" lines to the shared HookLog, which tests clear between phases to look at one step
 * at a time. Some effects come at once, such as Awake on AddComponent or OnDisable on SetActive,
 * while Start and a plain Destroy wait for a frame. That difference decides where a Step is
 * needed.
 */
#include "TestWorld.h"
#include "core/Recorder.h"

#include <algorithm>

namespace gb::test {
namespace {

class Lifecycle : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterRecorder();
        // The log is shared by the tests, so lines left by an earlier one must go first.
        HookLog().clear();
    }
    // Picks the log lines that start with the prefix, in their order, for checks that do not care
    // about the other hooks.
    static std::vector<std::string> only(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& s : HookLog())
            if (s.starts_with(prefix)) out.push_back(s);
        return out;
    }
};

TEST_F(Lifecycle, FrameOrderIsAwakeEnableStartFixedUpdateLate) {
    auto* r = Create("a")->AddComponent<Recorder>();
    // The label is set after AddComponent has already run Awake and OnEnable, so those two are
    // logged under the default "r" and the later hooks under "a".
    r->label = "a";
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    HookLog().clear();
    // A frame of 0.02 s brings exactly one FixedUpdate; the frame of 0 s below brings none but
    // still runs Update and LateUpdate.
    Step(1, 0.02f);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    HookLog().clear();
    // The destruction waits for the end of the frame, so the component gets one last Update and
    // LateUpdate before OnDisable and OnDestroy.
    Destroy(r->gameObject());
    Step(1, 0.0f);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, SetActiveDeliversEnableAndDisableThroughTheHierarchy) {
    GameObject* parent = Create("p");
    GameObject* child = Create("c", parent->transform());
    child->AddComponent<Recorder>()->label = "c";
    HookLog().clear();
    // The child keeps its own active flag and is inactive just through its parent. Its hooks are
    // delivered inside SetActive, without a frame.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
    // An inactive parent's child gets no updates.
    parent->SetActive(false);
    HookLog().clear();
    Step(3);
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(Lifecycle, AwakeWaitsForTheFirstActivation) {
    GameObject* g = Create("g");
    // Inactive before the component is added, which holds back Awake as well as OnEnable until the
    // first activation.
    g->SetActive(false);
    g->AddComponent<Recorder>();
    EXPECT_TRUE(HookLog().empty());
    g->SetActive(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButAwakes) {
    GameObject* g = Create("g");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>();
    // Disabled before the object wakes: activation then brings Awake alone, and two frames add
    // neither OnEnable nor Start.
    r->setEnabled(false);
    g->SetActive(true);
    Step(2);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"r.Awake"}));
    r->setEnabled(true);
    Step(1, 0.0f);
    // "r.St" matches Start and not the other hooks, so this shows one Start in the first frame
    // after enabling.
    EXPECT_EQ(only("r.St"), (std::vector<std::string>{"r.Start"}));
}

TEST_F(Lifecycle, DeferredDestroyNullsRefsAtTheEndOfTheFrame) {
    GameObject* g = Create("g");
    GameObject* child = Create("child", g->transform());
    Ref<GameObject> ref(g), childRef(child);
    Ref<Transform> tref(child->transform());
    // Destroying the parent takes the child with it, so the references to the child and to its
    // transform turn null too, and no object is left.
    Destroy(g);
    EXPECT_TRUE(ref);   // still there until the frame ends
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(tref);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
    GameObject* g = Create("g");
    Ref<GameObject> ref(g);
    Destroy(g, 1.0f);
    StepSeconds(0.9);
    EXPECT_TRUE(ref);
    Time::timeScale = 0.0f;
    // Frozen time does not count towards the delay: 0.9 s have passed before and after these 5 s,
    // and the last 0.2 s bring it to 1.1, past the 1 s asked for.
    StepSeconds(5.0);
    EXPECT_TRUE(ref);
    Time::timeScale = 1.0f;
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, LookupsFindActiveObjectsInHierarchyOrder) {
    GameObject* a = Create("A");
    GameObject* b = Create("B", a->transform());
    GameObject* c = Create("B");
    b->tag = "Maincar";
    c->tag = "Maincar";
    // Both b and c are named B. b wins because the walk goes down into A's children before it
    // reaches the next root.
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("A/B"), b);
    EXPECT_EQ(GameObject::FindWithTag("Maincar"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Maincar").size(), 2u);
    // Hides the whole branch from the global look-ups, so c becomes the first match for name and
    // tag.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), c);
    EXPECT_EQ(GameObject::FindWithTag("Maincar"), c);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(a->transform()->Find("B"), b->transform());   // children by name include inactive
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    // An index past the last child gives null.
    EXPECT_EQ(a->transform()->GetChild(1), nullptr);
}

// The look-ups see every change made after an earlier look-up: retags and renames, new
// objects, a reordering, a move to another parent, activation and destruction.
TEST_F(Lifecycle, LookupsFollowChangesAfterAnEarlierLookup) {
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    // This early miss matters: a result remembered from here would make the look-up after the
    // retag fail.
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    b->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // a now shares the name B and comes first among the roots, so it is found ahead of b.
    a->name = "B";
    EXPECT_EQ(GameObject::Find("B"), a);
    a->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Moves b in front of a; both carry the tag, so the order alone changes the answer.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    GameObject* top = Create("Top");
    top->transform()->SetSiblingIndex(0);
    top->SetActive(false);
    // a goes under an inactive parent and drops out, leaving b as the one tagged object. Once Top
    // is active, a is found first again, because Top stands ahead of b.
    a->transform()->SetParent(top->transform());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{b});
    top->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    GameObject* c = Create("C", top->transform());
    // c is created after a under Top, so it has to move to index 0 to be found before it.
    c->transform()->SetSiblingIndex(0);
    c->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    DestroyImmediate(c);
    // Takes a along with its parent, with no frame in between, so b is the last one tagged.
    DestroyImmediate(top);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
}

// Counts its Updates: it has that frame hook and no other.
class Ticker : public Component {
    GB_COMPONENT(Ticker, Component)
public:
    int updates = 0;
    void Update() override { ++updates; }
};
GB_DEFINE_COMPONENT(Ticker)
void Ticker::describe(TypeInfo<Ticker>&) {}

// A subclass inherits its base's hooks and adds its own.
class LateTicker : public Ticker {
    GB_COMPONENT(LateTicker, Ticker)
public:
    void LateUpdate() override {}
};
GB_DEFINE_COMPONENT(LateTicker)
void LateTicker::describe(TypeInfo<LateTicker>&) {}

// Each class names the frame hooks it has, so the scene calls no others on it; one added
// between frames gets its Updates from the next frame on.
TEST_F(Lifecycle, ComponentsNameTheFrameHooksTheyHave) {
    // Both types are registered before AddComponent is used with them.
    TypeRegistry::Get().add<Ticker>();
    TypeRegistry::Get().add<LateTicker>();
    GameObject* g = Create("g");
    // The mask covers the three hooks called per frame; Awake, Start and the enable hooks are not
    // part of it.
    EXPECT_EQ(g->AddComponent<Recorder>()->frameHooks(), unsigned{kFixedUpdateHook | kUpdateHook | kLateUpdateHook});
    auto* t = g->AddComponent<Ticker>();
    EXPECT_EQ(t->frameHooks(), unsigned{kUpdateHook});
    // The subclass declares LateUpdate alone; its Update bit comes from Ticker.
    EXPECT_EQ(g->AddComponent<LateTicker>()->frameHooks(), unsigned{kUpdateHook | kLateUpdateHook});
    Step();
    EXPECT_EQ(t->updates, 1);
    // Added after the first frame, so it has one Update when t has two.
    auto* late = g->AddComponent<Ticker>();
    Step();
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(Lifecycle, TransformWorldValuesFollowTheParent) {
    GameObject* p = Create("p");
    GameObject* c = Create("c", p->transform());
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setLocalEulerAngles({0, 90, 0});
    c->transform()->setLocalPosition({0, 0, 1});
    // The parent's 90 degree turn about y takes the child's local +z to world +x, so x is 10 + 1 =
    // 11 and z is 0.
    EXPECT_NEAR(c->transform()->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(c->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(c->transform()->forward().x, 1.0f, 1e-4f);
    // The true keeps the world pose: the child stays at x = 11, and without a parent its local
    // angle becomes the full 90 degrees.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(c->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // From (11, 0, 0) the target lies straight along -z.
    c->transform()->LookAt(glm::vec3(11, 0, -5));
    EXPECT_NEAR(c->transform()->forward().z, -1.0f, 1e-4f);
}

TEST_F(Lifecycle, InstantiateClonesFieldsAndRemapsInnerReferences) {
    GameObject* outside = Create("outside");
    GameObject* root = Create("root");
    GameObject* inner = Create("inner", root->transform());
    auto* r = root->AddComponent<Recorder>();
    r->value = 7;
    r->numbers = {1, 2};
    // Two kinds of reference are set up: root points into its own branch, while inner points to an
    // object that is not cloned.
    r->other = inner;
    inner->AddComponent<Recorder>()->other = outside;
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject* copy = Instantiate(root, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    auto* rc = copy->GetComponent<Recorder>();
    EXPECT_EQ(copy->name, "root(Clone)");
    EXPECT_EQ(rc->value, 7);
    EXPECT_EQ(rc->numbers, (std::vector<int>{1, 2}));
    // A reference into the cloned branch leads to the copy's own child, not to the original inner;
    // the reference to outside is kept as it was.
    EXPECT_EQ(rc->other.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>()->other.get(), outside);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.0f);
}

} // namespace
} // namespace gb::test
