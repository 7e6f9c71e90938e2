#pragma once
// Registers every game component with the type registry, one function per folder, and
// puts the game's static state back to its process-start values.
namespace gb {

class TypeRegistry;

void RegisterStateScripts(TypeRegistry& r);
void RegisterMenuScripts(TypeRegistry& r);
void RegisterDrivingScripts(TypeRegistry& r);
void RegisterMachineScripts(TypeRegistry& r);
void RegisterEarthScripts(TypeRegistry& r);
void RegisterLiftingScripts(TypeRegistry& r);
void RegisterStoryScripts(TypeRegistry& r);

void ResetStateStatics();
void ResetMenuStatics();
void ResetDrivingStatics();
void ResetMachineStatics();
void ResetEarthStatics();
void ResetLiftingStatics();
void ResetStoryStatics();

} // namespace gb

void RegisterGameTypes(gb::TypeRegistry& r);
// Every folder's statics reset; the test fixture (tests/TestWorld.cpp) runs it before each test.
void ResetGameStatics();
