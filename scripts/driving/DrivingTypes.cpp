/*
 * Makes the driving components known to the type registry, defines the sounds and textures, and
 * resets class-wide driving state. It defines the same two functions as DrivingLibrary.cpp, so one
 * program can link just one of the two. A new driving component needs its own add line here to be
 * registered with the rest.
 */
#include "scripts/GameTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "scripts/driving/ArmyJeepFire.h"
#include "scripts/driving/ArrowView.h"
#include "scripts/driving/BulletDestroyer.h"
#include "scripts/driving/CameraClipper.h"
#include "scripts/driving/CameraController.h"
#include "scripts/driving/CarAudioController.h"
#include "scripts/driving/CarController.h"
#include "scripts/driving/CheckInAir.h"
#include "scripts/driving/CombatHud.h"
#include "scripts/driving/Checkpoint.h"
#include "scripts/driving/EnemyLife.h"
#include "scripts/driving/FreeRotateCamera.h"
#include "scripts/driving/OrbitView.h"
#include "scripts/driving/GameSounds.h"
#include "scripts/driving/GameTextures.h"
#include "scripts/driving/LookAt.h"
#include "scripts/driving/PlayerLife.h"
#include "scripts/driving/RecoverMachine.h"
#include "scripts/driving/SoundManager.h"
#include "scripts/driving/SteeringWheel.h"
#include "scripts/driving/Sound_MainMenu.h"
#include "scripts/driving/WrongWayDetector.h"
#include "scripts/driving/nevmeshtarget.h"
#include "scripts/driving/pointerCheck.h"

namespace gb {

void RegisterDrivingScripts(TypeRegistry& r) {
    r.add<SoundManager>();
    r.add<SteeringWheel>();
    r.add<CarController>();
    r.add<CarAudioController>();
    r.add<Sound_MainMenu>();
    r.add<LookAt>();
    r.add<pointerCheck>();
    r.add<nevmeshtarget>();
    r.add<Checkpoint>();
    r.add<WrongWayDetector>();
    r.add<CameraController>();
    r.add<FreeRotateCamera>();
    r.add<OrbitView>();
    r.add<CameraClipper>();
    r.add<ArmyJeepFire>();
    r.add<BulletDestroyer>();
    r.add<EnemyLife>();
    r.add<PlayerLife>();
    r.add<CheckInAir>();
    r.add<RecoverMachine>();
    r.add<CombatHud>();
    r.add<ArrowView>();
    // Sounds and textures are not component types, so they are defined through their own calls and
    // not through the registry.
    GameSounds::Define();
    GameTextures::Define();
}

// The camera's pause flag is static and outlives any one camera; without this reset a pause would
// carry over to the next.
void ResetDrivingStatics() { FreeRotateCamera::ResetStatics(); }

} // namespace gb
