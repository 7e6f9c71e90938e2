#pragma once
// Validator: loads every scene and prefab of the assets folder and reports each fault as
// "file: /json/path: message". Used by --check.
#include "platform/reflect/LoadContext.h"

#include <vector>

namespace gb::Validator {

struct Report {
    int scenes = 0;
    int prefabs = 0;
    std::vector<LoadError> errors;
};

Report CheckAssets();

} // namespace gb::Validator
