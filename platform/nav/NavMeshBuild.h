#pragma once
// NavMeshBuild: the Recast side of NavMesh. Walkable geometry becomes Detour tiles, and the
// geometry is kept so that agents stand on the real surface: the mesh rounds heights up to
// whole voxels. Only platform/nav includes this (it names Detour's types).
#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <Recast.h>

#include <memory>
#include <string_view>
#include <vector>

namespace gb {

constexpr unsigned short kNavWalkFlag = 1;   // the flag of every walkable polygon

class NavMeshBuild {
public:
    // Builds the tiles of `geometry`; false (and no mesh) when there is nothing to build on.
    bool Build(NavGeometry geometry, const NavBuildSettings& settings, std::string_view sceneName);
    dtNavMesh* mesh() const { return mesh_.get(); }
    int tiles() const { return tiles_; }
    // The height of the source geometry under p nearest below the mesh's.
    float surfaceHeight(const glm::vec3& p) const;

    struct Tiling {
        rcConfig cfg{};
        float origin[3] = {0, 0, 0};
        float top = 0.0f, bottom = 0.0f;
        int tilesX = 0, tilesZ = 0;
        float tileWorld = 0.0f;
    };

private:
    struct FreeMesh {
        void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    };
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    int tiles_ = 0;
    NavGeometry geometry_;
    Tiling tiling_;
    std::vector<unsigned char> areas_;
    std::vector<std::vector<int>> perTile_;   // triangles touching each tile, with its border
};

} // namespace gb
