/*
 * Registers the platform's libraries with the single type registry and returns process-wide state
 * to its starting values. The two are independent: a reset calls nothing on the registry and
 * leaves the guard flag set, so registration need not be repeated after it. A new platform folder
 * needs its call in the first function, and new global state needs its reset in the second.
 */
#include "platform/app/Libraries.h"

#include "platform/anim/AnimLibrary.h"
#include "platform/app/Platform.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioListener.h"
#include "platform/cameras/CamerasLibrary.h"
#include "platform/core/CoreLibrary.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/geometry/GeometryLibrary.h"
#include "platform/input/Input.h"
#include "platform/io/Prefs.h"
#include "platform/io/SceneLoader.h"
#include "platform/io/Settings.h"
#include "platform/nav/NavLibrary.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Display.h"
#include "platform/render/RenderLibrary.h"
#include "platform/samples/SamplesLibrary.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiLibrary.h"

namespace gb {

void RegisterPlatformLibraries() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a call made from within one of them returns at once.
    done = true;
    TypeRegistry& r = TypeRegistry::Get();
    RegisterCoreLibrary(r);
    RegisterPhysicsLibrary(r);
    RegisterRenderLibrary(r);
    RegisterUiLibrary(r);
    RegisterAudioLibrary(r);
    RegisterAnimLibrary(r);
    RegisterCamerasLibrary(r);
    RegisterNavLibrary(r);
    RegisterSamplesLibrary(r);
    RegisterGeometryLibrary(r);
}

void ResetPlatformStatics() {
    Time::Reset();
    // A fixed seed makes the random draws after each reset repeat.
    Random::Seed(0);
    Layers::Reset();
    Log::ResetOnce();
    Input::Reset();
    EventSystem::Reset();
    Screen::Reset();
    Display::Reset();
    AudioListener::Reset();
    AudioDevice::Shutdown();
    // Back to the silent backend; a windowed Application::Run asks for the real device again.
    AudioDevice::UseDevice(false);
    Physics::Reset();
    NavMesh::Reset();
    Prefs::Reload();
    Settings::Reload();
    SceneLoader::ClearPrefabCache();
    SceneManager::Reset();
    Analytics::Reset();
    Ads::Reset();
    Platform::SetCurrent(Platform::Kind::Desktop);
    Platform::ResetQuit();
    // An empty function restores the default opener.
    Platform::SetUrlOpener({});
}

} // namespace gb
