#pragma once
// hookworking: the tow crane's hook. A ray from `hook` along its forward axis finds a car
// tagged "damagecar" and takes it on the hook (its hanging model shows); a thin ray missed a hook
// held beside a car's middle, so a hook within `grace` of a car's outline takes it too; meeting a parking
// spot tagged "park" with a car on it sets the car down there. After two cars the crane's own
// spot shows. On the crane's own trigger, the first "park" entry shows the two car spots, and a
// "park" entry after both deliveries completes the task: delivering a car never does.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Collider;
class GameCompleteScript;

class hookworking : public Component {
    GB_COMPONENT(hookworking, Component)
public:
    static constexpr float kEmpty = 1.0f;    // `distance` with the hook empty
    static constexpr float kLoaded = 2.0f;   // `distance` with a car on it
    static constexpr int kCars = 2;

    float distance = kEmpty;                 // scales the ray's direction; no limit on its length
    float grace = 1.0f;                      // metres beside a car's outline within which the hook takes it
    Ref<GameObject> hook;                    // the ray starts here, along its forward axis
    Ref<GameObject> hookcar1, hookcar2;      // hanging models, matched to a picked car by name
    Ref<GameObject> damagecar1park, damagecar2park;   // the cars shown set down
    Ref<GameObject> damagecar1, damagecar2;  // not used
    Ref<GameCompleteScript> gamecond;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

    bool carOnHook() const { return damagecarpicked; }
    int delivered() const { return carcount; }

private:
    void pickUp(GameObject* car);
    // A damaged car under the hook, by its outline grown by `grace`; null without one.
    GameObject* carBelow() const;
    void deliver(GameObject* spot);

    bool damagecarpicked = false;
    bool doneflag = false;                   // both cars delivered, crane spot shown
    bool done = false, done1 = false;        // the park trigger's one-time steps
    int carcount = 0;
    Ref<GameObject> Mainparking, cardamage1parking, cardamage2parking, cranepaking;
};

} // namespace gb
