#pragma once
// AssetChecks: what --check asks of the game's own files beyond loading: the build starts at the
// consent splash and holds the scenes play goes through; every site task and level file still
// holds what its scripts need to be won.
namespace gb {

class AssetChecks {
public:
    static void Register();   // with the validator, once
};

} // namespace gb
