#pragma once
// CameraFade: a full-screen black overlay over the active scene, faded in scaled time.
//
//   CameraFade::Add();              // once per scene; later calls do nothing
//   CameraFade::To(1.4f, 5.0f);     // from the current amount
//   CameraFade::From(2.0f, 2.0f);   // jump to 2, return to the amount before
//
// The amount is darkness: 0 clear, 1 fully dark; above 1 still fully dark, so a fade back
// from 1.4 stays dark for its first part. A new fade replaces the running one. Fading
// before Add gives one warning and does nothing. A scene change removes the overlay.
namespace gb::CameraFade {

void Add();
bool Added();
void To(float amount, float seconds);
void From(float amount, float seconds);
bool Fading();
float Amount();   // 0 without an overlay
float Alpha();    // what the renderer draws: clamp(Amount, 0, 1)

} // namespace gb::CameraFade
