#pragma once
// PartShapes: the machine parts a prefab's MeshFilter names, each built from a few numbers.
//
//   { "type": "MeshFilter", "mesh": "wheel" }                                  defaults
//   { "type": "MeshFilter", "mesh": { "shape": "wheel", "radius": 0.6, "lugs": 18 } }
//
// A shape is built once per distinct set of numbers and shared, so equal parts draw as one
// batch. Sizes are metres before the object's scale. Where a shape has submeshes, the
// MeshRenderer's materials colour them in order (a wheel's tyre, then its rim).
//
//   shape     lies                          submeshes
//   bevelbox  centred                       one
//   tube      centred, along Y              one (solid, or hollow with an inner radius)
//   wheel     centred, axle along X         tyre with tread lugs, rim and hub
//   track     centred, running along Z      belt with grousers, wheels and frame
//   boom      from the origin along +Z      one: a tapering beam with pin bosses at both ends
//   ram       from the origin along +Z      barrel, rod (or one of them: piece 1, 2)
//   cab       floor centre at the origin    frame (panel, pillars, roof), glass
//   ladder    from the origin up +Y         one
//   railing   along X, from the origin up   one
//   lattice   from the origin up +Y         one: four chords, ties and diagonals per bay
//   chain     from the origin down -Y       one: interlocking links
//   cable     from the origin down -Y       one
//   outline   on the ground (XZ), facing up one: a flat frame, rectangle to circle
//   arrow     centred, pointing along +Z    one: shaft and head
#include "platform/geometry/Mesh.h"

#include <nlohmann/json.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class MeshBuilder;

namespace PartShapes {

struct Param {
    const char* name;
    float value;   // default
    float min, max;
    bool whole;    // a count
};

using Args = std::map<std::string, float, std::less<>>;

struct Shape {
    const char* name;
    std::vector<Param> params;
    void (*build)(MeshBuilder&, const Args&);
};

const std::vector<Shape>& All();
const Shape* Find(std::string_view name);

// The shared mesh for a description (a shape's name, or an object with "shape" and its numbers);
// null with the reason for an unknown shape, an unknown number or one out of its range.
MeshPtr Build(const nlohmann::json& desc, std::string& error);

} // namespace PartShapes
} // namespace gb
