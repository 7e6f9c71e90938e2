#pragma once
// loaderTruckworking: on the loader, the ice task. After its first parking (a "park"
// contact or entry) the loader takes up the ice load by touching it ("iceforloader"): the
// load shows in the bucket and the drop spot (first child of "iceloaderdrop1parking")
// shows. Entering the drop spot's "park" trigger leaves the load there; the next frame the
// task is complete and the spot of "loaderparking" shows. The completion (panel, clip,
// record) runs once: a later "park" entry changes nothing. No key takes or drops the ice, so
// each step says on the HUD's notice line what the loader must do next: a newcomer pushing the
// block before parking, or lowering the arm over the spot, sees nothing happen otherwise.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class GameCompleteScript;
class Text;

class loaderTruckworking : public Component {
    GB_COMPONENT(loaderTruckworking, Component)
public:
    Ref<GameObject> mainparking;          // "MainParking", found when the scene starts
    Ref<GameObject> loaderparking;        // "loaderparking": its spot shows at completion
    Ref<GameObject> parkedice1parking;    // "iceloaderdrop1parking": the drop spot
    Ref<GameObject> parkedice2parking;    // "iceloaderdrop2parking" (found, not used)
    Ref<GameObject> loaderice;            // the ice load drawn in the bucket
    Ref<GameObject> parkedice1;           // the load as left at the drop spot
    Ref<GameObject> parkedice2;           // a second placed load (not used)
    Ref<GameCompleteScript> gamecond;
    Ref<Text> notice;                     // the HUD's notice line
    float noticeSeconds = 7.0f;

    // Touching the load counts only after the parking; the arm (R raises, F lowers) must keep
    // the bucket as low as the block. Driving onto the blue spot leaves the ice: no key drops
    // it. Short enough for the notice line's one row.
    static constexpr const char* kParkFirstLine = "PARK ON THE GREEN SPOT FIRST, THEN TOUCH THE ICE";
    static constexpr const char* kTakeLine = "LOWER THE BUCKET (F), DRIVE INTO THE ICE BLOCK";
    static constexpr const char* kCarryLine = "ICE IN THE BUCKET: DRIVE TO THE BLUE SPOT (NO KEY)";
    static constexpr const char* kDeliveredLine = "ICE DELIVERED ON THE BLUE SPOT";

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;
    void OnTriggerEnter(Collider* other) override;

    bool Parked() const { return mainparked; }
    bool Carrying() const { return icepicked; }
    int Delivered() const { return counter; }

private:
    void pick(GameObject* load);
    void drop();
    void complete();
    void say(const char* line) const;

    bool mainparked = false;
    bool icepicked = false;
    bool loadingdone = false;
    bool done = false;
    int counter = 0;
};

} // namespace gb
