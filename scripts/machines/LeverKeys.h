#pragma once
// LeverKeys: the keyboard and a gamepad work the levers of the tool panel it sits on, through
// the levers' own bindings, so keys reach exactly the handlers a finger on the lever reaches.
// It acts only while its panel shows, that is while its machine is the active vehicle.
//
//   lever slot   1        2        3              4
//   keys         R / F    T / G    U / J          I / K          first key pushes (1), second pulls (0)
//   gamepad      right X  right Y  LB + right Y   LB + right X   by `sticks` (these are the default)
//
// The left stick steers and never works a lever, so the levers keep off it: the right stick
// works levers 1 and 2, and with the left bumper held it works levers 3 and 4 instead. A
// `sticks` entry is an axis ("RightX") or a held button and an axis
// ("GamepadLeftShoulder+RightY"); an entry without a button reads only while no button of the
// panel's entries is held, so the right stick never works two levers along one axis.
//
// A press sets the lever's value, then fires its pointer-down bindings (the press handler);
// letting go fires its pointer-up bindings (the panel's release handler). As the release
// handler recentres the whole panel, every input still held is pressed again after it, so
// two hands work two levers. A stick moved while held presses again with the new value, and a
// finger still on a lever that another lever's release recentred presses it again too.
//
// Each lever shows its keys: its "Push" and "Pull" texts get the slot's two keys, and once a
// gamepad has been used its "Stick" text shows the slot's stick. The pause panel's list is
// KeyList(): the shown panel's levers by their "Title" texts.
#include "platform/reflect/TypeRegistry.h"

#include <array>
#include <string>
#include <vector>

namespace gb {

class Slider;

class LeverKeys : public Component {
    GB_COMPONENT(LeverKeys, Component)
public:
    static constexpr int kSlots = 4;

    std::string machine;                                                // the pause list's name of the panel
    std::vector<Ref<Slider>> levers;                                    // slot order
    std::vector<std::string> sticks{"RightX", "RightY", "GamepadLeftShoulder+RightY",
                                    "GamepadLeftShoulder+RightX"};   // gamepad axis per slot

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The lines the pause panel lists: the shown panel's levers, or every slot's keys.
    static std::string KeyList();
    // Changes whenever KeyList() does.
    static int KeyListVersion() { return listVersion_; }
    static void ResetStatics();

private:
    struct Slot {
        bool held = false;
        float value = 0.5f;
    };
    // The slot's wanted value now; false when no input holds it. `shifted`: a button of the
    // panel's stick entries is held.
    bool input(int slot, bool shifted, float& value) const;
    bool shifted() const;
    void press(int slot, float value);
    void release(int slot);
    Slider* lever(int slot) const;
    void label();
    void keepTouches();
    std::string list() const;

    std::array<Slot, kSlots> slots_{};
    std::array<float, kSlots> touched_{0.5f, 0.5f, 0.5f, 0.5f};   // a finger's last value on each lever; rest when none
    bool labelledPad_ = false;              // the Stick texts are shown

    static inline bool padUsed_ = false;
    static inline std::string shownList_;   // the shown panel's lines
    static inline int listVersion_ = 0;
};

} // namespace gb
