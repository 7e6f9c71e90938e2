#pragma once
// MeshFilter: the mesh its object shows, drawn by the MeshRenderer beside it.
//
//   "components": [ { "type": "MeshFilter", "mesh": "cylinder" }, { "type": "MeshRenderer", ... } ]
//
// sharedMesh may be a primitive shared by many objects; mesh() gives this object its own
// editable copy the first time it is called, as a stone that breaks apart needs.
#include "platform/reflect/TypeRegistry.h"
#include "platform/geometry/Mesh.h"

namespace gb {

class MeshFilter : public Component {
    GB_COMPONENT(MeshFilter, Component)
public:
    MeshPtr sharedMesh;   // null: nothing to draw

    Mesh* mesh();
    void setMesh(std::shared_ptr<Mesh> m);

private:
    std::shared_ptr<Mesh> own_;
};

} // namespace gb
