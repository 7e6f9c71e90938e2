#pragma once
// LevelManager: the level intro by "LevelNo". The level-number banner (sprite from the
// resource "Names/l<N>"; none, and not drawn, without one) shows the level being played:
// the story level, or "LevelNo" when a site task is played. It slides in and out, then the
// objective dialogue animates; one level group and one vehicle are switched on;
// StartCountMethod releases the game when the start countdown has been shown.
// Its children are the level groups, child index = "LevelNo" - 1.
#include "platform/reflect/TypeRegistry.h"

#include <string_view>

namespace gb {

class Image;
class VehicleManager;

class LevelManager : public Component {
    GB_COMPONENT(LevelManager, Component)
public:
    static constexpr float kBannerInX = 7.06f;      // local x, over kBannerIn seconds
    static constexpr float kBannerIn = 2.5f;
    static constexpr float kBannerOutX = -800.9f;   // local x, over kBannerOut seconds
    static constexpr float kBannerOut = 1.5f;

    Ref<GameObject> StartCount;          // countdown display; child 3 is its last image
    Ref<GameObject> objectivedialoge;    // carries the clip "dialogeAnimation"
    Ref<VehicleManager> vehicle;

    static inline int levelnumber = 0;   // "LevelNo" as read at the last start

    void Start() override;
    void StartCountMethod();
    void MoveBack();
    void PlayObjectiveDialoge();

    // The vehicle "LevelNo" makes active: "Drillerexcavator", "blowerTruck", "crane2";
    // empty for levels without one.
    static std::string_view VehicleFor(int levelNo);

    static void ResetStatics() { levelnumber = 0; }

private:
    void showBanner(int levelNo);
    Routine release();

    Ref<Image> Sp;   // the banner's image
};

} // namespace gb
