#pragma once
// GameTextures: the game's own images, drawn by code and defined in the engine's texture
// library by name when the driving scripts register.
//
//   mark   the company's badge on cab doors: a yellow peak over a ground line in a ringed navy disc
namespace gb::GameTextures {

// Defines every image; again is harmless.
void Define();

} // namespace gb::GameTextures
