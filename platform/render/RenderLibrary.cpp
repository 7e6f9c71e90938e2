/*
 * Adds the rendering types, from meshes and cameras to lights and render settings, to the type
 * registry that the caller passes in.
 */
#include "platform/app/Libraries.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace gb {

void RegisterRenderLibrary(TypeRegistry& r) {
    r.add<MeshFilter>();
    r.add<MeshRenderer>();
    r.add<Camera>();
    r.add<Light>();
    r.add<RenderSettings>();
}

} // namespace gb
