#pragma once
// The platform identity: which platform's rules apply (touch input, on-screen controls).
// It lives in core so that input and the app layer above it both read the one value.
namespace gb::Platform {

enum class Kind { Desktop, Android };

Kind Current();
void SetCurrent(Kind kind);
bool IsMobile();                          // the touch-platform rules apply

} // namespace gb::Platform
