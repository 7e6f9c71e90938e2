/*
 * Gives an object an editable mesh on demand, held both as own_ for changes and as sharedMesh for
 * readers.
 */
#include "platform/render/MeshFilter.h"

namespace gb {

GB_DEFINE_COMPONENT(MeshFilter)

void MeshFilter::describe(TypeInfo<MeshFilter>& t) {
    t.field("mesh", &MeshFilter::sharedMesh, "primitive name, or vertex, normal, uv and submesh arrays");
}

Mesh* MeshFilter::mesh() {
    // Once sharedMesh is assigned from elsewhere the two differ, and the new mesh is copied.
    if (own_ && own_ == sharedMesh) return own_.get();
    own_ = sharedMesh ? Mesh::Copy(*sharedMesh) : std::make_shared<Mesh>();
    sharedMesh = own_;
    return own_.get();
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> m) {
    own_ = std::move(m);
    sharedMesh = own_;
}

} // namespace gb
