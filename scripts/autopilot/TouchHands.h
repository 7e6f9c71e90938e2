#pragma once
// TouchHands: the pilots' fingers under the touch-platform rules. Steering goes to the HUD's
// on-screen wheel (control mode "Steering") or its left and right buttons ("Button"), the
// pedals to its pedal controls, all as touches through the pointer path, so a pilot drives
// as a phone player does and never through the steering axis.
//
//   if (TouchHands::Active()) { TouchHands::Steer(12.0f); TouchHands::Press(TouchPedal::Gas); }
//
// One finger holds the wheel from the first steer on, gripped at the top and first moved
// straight out (past the drag threshold, turning nothing). The wheel turns by the change of
// the pointer's angle about its centre, so each frame the finger goes to the wanted angle less
// where the wheel stood when gripped, passing the top on its own half when the turn changes
// direction (the wheel counts the two halves apart).
// The buttons give full lock or none: one is held while the wanted angle is more than a tenth
// of the lock. Each pedal is a finger of its own, so letting one go and pressing another land
// in the same frame.
namespace gb {

enum class TouchPedal { None, Gas, Brake, Reverse };

namespace TouchHands {

bool Active();                     // the touch-platform rules apply
void Steer(float degrees);         // wanted steer angle, positive to the right
void Press(TouchPedal pedal);      // holds that pedal alone; None lets go of all
void Reset();                      // forgets the fingers (a new scene)

} // namespace TouchHands
} // namespace gb
