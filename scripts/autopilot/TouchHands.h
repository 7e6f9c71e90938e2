#pragma once
// TouchHands: the pilots' fingers under the touch-platform rules. Steering goes to the HUD's
// on-screen wheel (control mode "Steering") or its left and right buttons ("Button"), the
// pedals to its pedal controls, all as touches through the pointer path, so a pilot drives
// as a phone player does and never through the steering axis.
//
//   if (TouchHands::Active()) { TouchHands::Steer(12.0f); TouchHands::Press(TouchPedal::Gas); }
//
// One finger holds the wheel from the first steer on, gripped at the top: the wheel turns by
// the pointer's angle about its centre, so the finger sits at the wanted angle, passing the
// top on its own side when the turn changes direction (the wheel counts the two halves apart).
// The buttons give full lock or none; a wanted angle between is pressed for that share of
// the frames. Each pedal is a finger of its own, so letting one go and pressing another land
// in the same frame.
namespace gb {

enum class TouchPedal { None, Gas, Brake, Reverse };

namespace TouchHands {

bool Active();                     // the touch-platform rules apply
void Steer(float degrees);         // wanted steer angle, positive to the right
void Press(TouchPedal pedal);      // holds that pedal alone; None lets go of all
TouchPedal Held();
void Reset();                      // forgets the fingers (a new scene)

} // namespace TouchHands
} // namespace gb
