#pragma once
// AudioDevice: which backend plays the sources.
//
// Sources keep their own state (playing, position, one-shots), advanced with unscaled
// frame time, whatever the backend: the OpenAL backend only makes it audible. Headless
// runs and tests use the null backend; the windowed app asks for a device, and falls back
// to the null backend when none opens.
namespace gb::AudioDevice {

enum class Backend { Null, OpenAL };

// Set before the first sound; false (the default) keeps the null backend.
void UseDevice(bool wanted);
// The backend in use; opens it on first call.
Backend Current();
// Closes the device; the next sound opens whichever UseDevice asks for.
void Shutdown();

} // namespace gb::AudioDevice
