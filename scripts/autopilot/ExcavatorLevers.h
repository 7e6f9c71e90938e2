#pragma once
// ExcavatorLevers: the excavator panel's levers worked as a player works them, and the steps that
// every loading course repeats: dig into a heap, and unload a full bucket into the dumper (boom
// up, swing right over it, tip, swing back).
//
// With Hands::Stick a lever is set off rest and its own press handler called, as a finger on
// the panel does; the panel's release handler lets go. A lever something else let go of
// (LeverKeys) is pressed again. With Hands::Keys a lever is its key pair
// (LeverKeys: R / F, T / G, U / J, I / K; the first pushes), and no key is let go within
// RouteDriver::kMinHold of its press.
//
//   arm.Tick();                                       // first, every frame
//   if (arm.Unload(excavator, full)) next(Step::Lower);  // whether the step is done
#include "scripts/autopilot/RouteDriver.h"

#include <optional>
#include <string_view>

namespace gb {

class GameObject;

class ExcavatorLevers {
public:
    static constexpr double kBoomUp = -0.45;       // boom's x component: raised to carry
    static constexpr double kBoomLowest = -0.012;
    static constexpr float kOverDumper = 90.0f;    // degrees right

    explicit ExcavatorLevers(RouteDriver::Hands hands = RouteDriver::Hands::Stick) : hands_(hands) {}

    // Holds one lever at `value` until another is held or Release is called. Levers are told
    // apart by name: the same constant may stand at another address in another file.
    void Hold(std::string_view lever, float value);
    void Release();
    // Lets go of a key released before it had been held its shortest; call once a frame.
    void Tick();

    // The machine's part of that name, the machine itself included; null when none.
    static GameObject* Part(GameObject* machine, const char* name);
    // Swing of the upper part, degrees right of forward, 0 to 360.
    static float Swing(GameObject* machine);
    // The boom's x component: lower is higher.
    static double Boom(GameObject* machine);

    // Boom down; at its limit the bucket curls in, then the dipper reaches out.
    void Dig(GameObject* machine);
    // Boom up to carrying height; whether it is there.
    bool Raise(GameObject* machine);
    // Boom up, swing right over the dumper, tip the bucket until the load has dropped (while
    // `loaded`) and it stands back, swing straight again; whether it is back.
    bool Unload(GameObject* machine, bool loaded);
    // Swing out toward this point (the dumper's bed) rather than a right angle, and reach out
    // with the dipper until the bucket is over it (taking the dipper back after), so the load
    // drops into it wherever the machine stopped beside it.
    void DropAt(glm::vec3 world) { dropAt_ = world; }

private:
    enum class Phase { Raise, SwingOut, Reach, Tip, Retract, SwingBack };

    bool swingOut(GameObject* machine);
    bool reach(GameObject* machine);
    bool retract(GameObject* machine);
    bool tip(bool loaded);
    bool swingBack(GameObject* machine);
    void next(Phase p);
    bool keys() const { return hands_ == RouteDriver::Hands::Keys; }
    bool keyHeldLongEnough() const;
    void holdKey(std::string_view lever, float value);
    void releaseKey();
    void keyUp();

    RouteDriver::Hands hands_;
    Phase phase_ = Phase::Raise;
    std::optional<glm::vec3> dropAt_;
    double dipperBefore_ = 0.0;   // the dipper's x component before it reached out
    std::string_view held_;   // empty: none
    float heldValue_ = 0.5f;
    Key heldKey_ = Key::None, pendingUp_ = Key::None;
    double keyDownAt_ = -1.0;
};

} // namespace gb
