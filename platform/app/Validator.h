#pragma once
// Validator: loads every scene and prefab of the assets folder and reports each fault as
// "file: /json/path: message". Used by --check.
#include "platform/reflect/LoadContext.h"

#include <functional>
#include <vector>

namespace gb::Validator {

struct Report {
    int scenes = 0;
    int prefabs = 0;
    std::vector<LoadError> errors;
};

Report CheckAssets();

// Checks of the game's own (its build order, what its level files must hold), run after the
// loads; each appends what it finds. Set once, as the game registers its types.
using Check = std::function<void(std::vector<LoadError>&)>;
void SetGameChecks(std::vector<Check> checks);

} // namespace gb::Validator
