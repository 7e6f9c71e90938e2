#pragma once
// Pilot: plays one level as a player would. Each frame, before the world ticks, Drive reads
// the scene and presses what a player can press: HUD handlers, levers (through their own
// handlers) and the steering axis. The --autopilot runner and the end-to-end tests use the
// same pilots, so a pilot's win in a test is the runner's win.
//
//   auto pilot = MakeLevelPilot(2);
//   while (!ended) { pilot->Drive(); world.Tick(dt); }
#include <memory>

namespace gb {

class GameController;
class GameObject;
class Transform;

class Pilot {
public:
    virtual ~Pilot();
    virtual void Drive() = 0;   // one frame's decisions
};

// Null where that level, task or scene has no pilot yet.
std::unique_ptr<Pilot> MakeLevelPilot(int level);   // story levels 1-10
std::unique_ptr<Pilot> MakeTaskPilot(int task);     // the older record's site tasks 1-5
std::unique_ptr<Pilot> MakeCombatPilot();
// The same courses played from the keyboard alone (KeyboardPilots.cpp), where a level has a
// keyboard script; null elsewhere.
std::unique_ptr<Pilot> MakeKeyboardLevelPilot(int level);
std::unique_ptr<Pilot> MakeKeyboardTaskPilot(int task);
std::unique_ptr<Pilot> MakeKeyboardCombatPilot();

// What every pilot looks for: the gameplay HUD and the vehicle tagged "Maincar" (null when absent).
GameController* PilotHud();
GameObject* PilotVehicle();
// The active vehicle once the start countdown is over and the HUD drives it (until then the
// pedals would press nothing); null before.
GameObject* PilotDrivenVehicle();
// A parking marker's spot, its first child; null while the marker is not shown.
Transform* PilotSpot(const char* marker);

// One factory per level and per site task, each in a file of its own.
std::unique_ptr<Pilot> MakeLevel1Pilot();
std::unique_ptr<Pilot> MakeLevel2Pilot();
std::unique_ptr<Pilot> MakeLevel3Pilot();
std::unique_ptr<Pilot> MakeLevel4Pilot();
std::unique_ptr<Pilot> MakeLevel5Pilot();
std::unique_ptr<Pilot> MakeLevel6Pilot();
std::unique_ptr<Pilot> MakeLevel7Pilot();
std::unique_ptr<Pilot> MakeLevel8Pilot();
std::unique_ptr<Pilot> MakeLevel9Pilot();
std::unique_ptr<Pilot> MakeLevel10Pilot();
std::unique_ptr<Pilot> MakeTask1Pilot();
std::unique_ptr<Pilot> MakeTask2Pilot();
std::unique_ptr<Pilot> MakeTask3Pilot();
std::unique_ptr<Pilot> MakeTask4Pilot();
std::unique_ptr<Pilot> MakeTask5Pilot();

} // namespace gb
