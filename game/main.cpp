// groundbreak: the game's executable.
#include "platform/app/Application.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameLibrary.h"

int main(int argc, char** argv) {
    gb::AppHooks hooks;
    hooks.registerTypes = [] { RegisterGameLibrary(gb::TypeRegistry::Get()); };
    return gb::Application::Run(argc, argv, hooks);
}
