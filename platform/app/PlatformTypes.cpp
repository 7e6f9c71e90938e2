/*
 * Fills the type registry with each platform folder's components, once per process, and puts the
 * platform's global state back to its starting values so that one process can hold several runs.
 * The two are uneven on purpose: a reset leaves the registry and its once-flag alone, so
 * registered types survive it.
 */
#include "platform/app/PlatformTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/AudioListener.h"
#include "platform/cameras/CamerasTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/geometry/GeometryTypes.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/Settings.h"
#include "platform/nav/NavTypes.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Display.h"
#include "platform/render/RenderTypes.h"
#include "platform/samples/SamplesTypes.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTypes.h"

namespace gb {

void RegisterPlatformTypes() {
    // Raised before the first registration and never lowered, so a second call returns without
    // touching the registry.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& r = TypeRegistry::Get();
    RegisterCoreTypes(r);
    RegisterPhysicsTypes(r);
    RegisterRenderTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    RegisterAnimTypes(r);
    RegisterCamerasTypes(r);
    RegisterNavTypes(r);
    RegisterSamplesTypes(r);
    RegisterGeometryTypes(r);
}

void ResetPlatformStatics() {
    Time::Reset();
    // The seed is a constant, not a clock reading, so each reset starts the random source alike.
    Random::Seed(0);
    Layers::Reset();
    Log::ResetOnce();
    Input::Reset();
    EventSystem::Reset();
    Screen::Reset();
    Display::Reset();
    AudioListener::Reset();
    // The open device is closed first, then the wish for one is dropped, so the next sound opens
    // the null backend. A windowed run has to call UseDevice(true) again after a reset.
    AudioDevice::Shutdown();
    AudioDevice::UseDevice(false);
    Physics::Reset();
    NavMesh::Reset();
    Prefs::Reload();
    Settings::Reload();
    SceneLoader::ClearPrefabCache();
    // This empties the build list, so LoadBuildList must run again before scenes can be loaded by
    // index.
    SceneManager::Reset();
    Analytics::Reset();
    Ads::Reset();
    Platform::SetCurrent(Platform::Kind::Desktop);
    Platform::ResetQuit();
    Platform::SetUrlOpener({});
}

} // namespace gb
