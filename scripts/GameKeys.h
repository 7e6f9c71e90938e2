#pragma once
// GameKeys: the texts the game's scripts share with the scenes and the preferences store.
// Tags, object names, preference keys and scene names are case-sensitive.
//
//   if (other->CompareTag(keys::tag::ActiveVehicle)) ...
//   Prefs::GetInt(keys::pref::StoryLevels, 0);

namespace gb::keys {

namespace tag {
inline constexpr const char* ActiveVehicle = "Maincar";
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* Wood = "Wood";
inline constexpr const char* CountedWood = "BackwardsWood";
inline constexpr const char* Stone = "Stone";
inline constexpr const char* Sand = "sand";
inline constexpr const char* Rock = "Rock";
inline constexpr const char* Brick = "Brick";
inline constexpr const char* Pipe = "pipe";
inline constexpr const char* Cement = "cement";
inline constexpr const char* Blocks = "blocks";
inline constexpr const char* CraneLoad = "racks";
inline constexpr const char* Hook = "hook";
inline constexpr const char* Park = "park";
inline constexpr const char* Parking = "parking";
inline constexpr const char* Water = "water";
inline constexpr const char* SandHeap = "sanddheri";
inline constexpr const char* DumperUpperCollider = "dumperuppercollider";
inline constexpr const char* DroppedStone = "DropedStone";
inline constexpr const char* DroppedIce = "DropedIce";
inline constexpr const char* DropStone = "dropstone";
inline constexpr const char* LoaderIce = "iceforloader";
inline constexpr const char* PlowIce = "plowice";
inline constexpr const char* WorkedRock = "stone";
inline constexpr const char* Ground = "Plan";
inline constexpr const char* DamagedCar = "damagecar";
inline constexpr const char* Repair = "repair";
inline constexpr const char* Paint = "paint";
inline constexpr const char* CementStop = "Finish";
inline constexpr const char* CoinHint = "cointut";
inline constexpr const char* DrumHint = "drumtut";
inline constexpr const char* Coin = "coin";
inline constexpr const char* Enemy = "enemy";
inline constexpr const char* Enemy1 = "enemy1";
inline constexpr const char* Bullet = "bullet";
inline constexpr const char* Drum = "Drum";
inline constexpr const char* FinishLine = "finish";
} // namespace tag

// Children of the VehicleManager object, and what scripts find on a vehicle or in the scene.
namespace name {
inline constexpr const char* Vehicles = "Vehicles";   // the VehicleManager's object
inline constexpr const char* Dumper = "Dumper";
inline constexpr const char* Loader = "loader";
inline constexpr const char* ScoopExcavator = "Scoopexcavator";
inline constexpr const char* CutterExcavator = "Cutterexcavator";
inline constexpr const char* DrillerExcavator = "Drillerexcavator";
inline constexpr const char* PlowTruck = "blowerTruck";
inline constexpr const char* TowCrane = "crane2";
inline constexpr const char* CameraPositions = "CamerasPos";
inline constexpr const char* FixedTarget = "FixedTargetPos";
inline constexpr const char* FrontLights = "FrontLights";
inline constexpr const char* ArrowParent = "ArrowParent";
inline constexpr const char* DumperBedJoint = "DumperBackBody";
inline constexpr const char* DumperBarJoint = "DumperBackBar";
inline constexpr const char* TowerCranePanel = "TowerCranePanel";
inline constexpr const char* ExcavationSand = "ExcavationSand";
inline constexpr const char* Banner = "Names";
inline constexpr const char* GameManager = "GameManager";
inline constexpr const char* SoundManager = "SoundManager";
// The HUD's driving controls: children of "DrivingControls" in every driving scene
inline constexpr const char* DrivingControls = "DrivingControls";
inline constexpr const char* SteeringWheelControl = "SteeringWheel";
inline constexpr const char* LeftButton = "LeftButton";
inline constexpr const char* RightButton = "RightButton";
inline constexpr const char* GasPedal = "Accelerator";
inline constexpr const char* BrakePedal = "Brake";
inline constexpr const char* ReversePedal = "Reverse";
inline constexpr const char* GameplaySound = "Game play Sound";
inline constexpr const char* RoadRollerTyres = "steam_roller";
inline constexpr const char* Destination = "destination";
inline constexpr const char* MainParking = "MainParking";
inline constexpr const char* DumperParking = "dumperparking";
inline constexpr const char* DumperParking2 = "dumperparking2";
// The driller's and cutter's site: their parkings, the rock and its pieces, the dust.
inline constexpr const char* DrillerParking = "drillerparking";
inline constexpr const char* CutterParking = "cutterparking";
inline constexpr const char* BigStone = "bigstone";
inline constexpr const char* PickedStone = "PickedStone";
inline constexpr const char* DustStorm = "DustStorm";
inline constexpr const char* DialogueClip = "dialogeAnimation";   // the clip of dialogue bubbles
inline constexpr const char* PlowingParking = "plowingparking";
inline constexpr const char* LoaderParking = "loaderparking";
inline constexpr const char* IceDrop1Parking = "iceloaderdrop1parking";
inline constexpr const char* IceDrop2Parking = "iceloaderdrop2parking";
inline constexpr const char* CarOneParking = "damagecar1parking";   // the tow task's spots
inline constexpr const char* CarTwoParking = "damagecar2parking";
inline constexpr const char* CraneParking = "craneparking";
inline constexpr const char* ObjectivePanel = "ObjectivePanel";   // the level's objective, and its OK
inline constexpr const char* ObjectiveOk = "OkButton";
inline constexpr const char* PausePanel = "PausePanel";   // its box covers the notice strip
inline constexpr const char* SiteTasks = "SiteTasks";   // the LevelManager's object, parent of the task groups
} // namespace name

// The levers (sliders, rest 0.5), found by object name.
namespace lever {
inline constexpr const char* CraneSwing = "CraneUpperRoate";
inline constexpr const char* CraneBoom = "CraneDipper";
inline constexpr const char* CraneTelescope = "CraneBoom";
inline constexpr const char* DumperBed = "DumperBack";
inline constexpr const char* DumperBar = "DumperBar";
inline constexpr const char* LoaderArm = "LoaderArm";
} // namespace lever

namespace pref {
inline constexpr const char* StoryLevels = "levelno";        // playable story levels
inline constexpr const char* TaskLevel = "LevelNo";          // the older record's current level
inline constexpr const char* TaskUnlocked = "UnLockedLevels";
inline constexpr const char* Cutscene = "Cutscene";
inline constexpr const char* CutsceneDone = "CutsceneDone";
inline constexpr const char* TermsShown = "TermsShown";
inline constexpr const char* UserConsent = "userConsent";
inline constexpr const char* LevelComplete = "LevelComplete";
inline constexpr const char* HudControls = "hudControls";    // desktop on-screen controls: 0 auto, 1 always, 2 never
inline constexpr const char* StoryComplete = "storyComplete";  // 1 once story level 10 is won
// A record's best results, the record's name appended ("bestScore.level3", "bestTime.task2",
// "bestSecondsLeft.level1"): the score and the seconds left are higher-is-better, the seconds
// taken lower-is-better (only "bestTime." begins with "bestTime").
inline constexpr const char* BestScore = "bestScore.";
inline constexpr const char* BestTimeLeft = "bestSecondsLeft.";
inline constexpr const char* BestTime = "bestTime.";
// Result panels keep a level's best under a key with one of these beginnings: the lowest time
// wins for a time, the highest value for any other best (the merge rules in StateTypes.cpp).
inline constexpr const char* BestTimePrefix = "bestTime*";
inline constexpr const char* BestValuePrefix = "best*";
// A record's stars, 1 to 3 ("stars.level2"); kept like progress, they only go up.
inline constexpr const char* Stars = "stars.";
inline constexpr const char* StarsPrefix = "stars*";
// 1: the ghost of the best run plays beside the player (the default); 0: no ghosts.
inline constexpr const char* Ghosts = "ghosts";
// The player's settings: volumes 0..1 (float), flags 0 or 1, the window size as an index
// into SettingsPanel::kWindowSizes, the 3D view's resolution in per cent of the window's.
inline constexpr const char* MusicVolume = "musicVolume";
inline constexpr const char* EffectsVolume = "effectsVolume";
inline constexpr const char* Fullscreen = "fullscreen";
inline constexpr const char* WindowSize = "windowSize";
inline constexpr const char* VerticalSync = "verticalSync";
inline constexpr const char* ViewResolution = "viewResolution";
// The level records (StoryLevels, TaskLevel, TaskUnlocked) read 0 before a screen stores 1 and
// reach 11 once level 10 is won; read with this range, any other stored number reads as 0.
inline constexpr int RecordMin = 0;
inline constexpr int RecordMax = 11;
} // namespace pref

// Keys of the build's settings (assets/settings.json).
namespace setting {
inline constexpr const char* GameUrl = "store.game_url";
inline constexpr const char* MoreGamesUrl = "store.more_games_url";
} // namespace setting

// Templates of the resource store.
namespace resource {
inline constexpr const char* Bullet = "Bulletttt";
inline constexpr const char* Explosion = "Exploson2";
} // namespace resource

namespace scene {
inline constexpr const char* ConsentSplash = "ConsentSplash";
inline constexpr const char* Logo = "Logo";
inline constexpr const char* Gameplay = "GamePlay";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* LevelSelection = "levelSelection";
inline constexpr const char* ControlSelection = "Control_Selection";
inline constexpr const char* VehicleSelection = "Vehicle_Selection";
inline constexpr const char* LevelTemplate = "LevelTemplate";
inline constexpr const char* Combat = "Combat";
} // namespace scene

} // namespace gb::keys
