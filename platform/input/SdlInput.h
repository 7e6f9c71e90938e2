#pragma once
// SdlInput: SDL events into Input. Only platform code includes this: the windowed
// runner passes every polled event to HandleEvent before it steps the frame.
// Window coordinates become pixels of the drawing surface (`screen`, origin bottom left);
// mouse events that SDL makes from touches are dropped, since the touch arrives itself.
// Where the touch-platform rules run on a desktop, the left mouse button acts as finger 0.
#include <glm/vec2.hpp>

union SDL_Event;

namespace gb::SdlInput {

// Opens game controllers as they are attached; call once after SDL_Init.
void Start();
// Returns true when the event was input (and has been pushed).
bool HandleEvent(const SDL_Event& e, glm::ivec2 screen);
void Stop();

} // namespace gb::SdlInput
