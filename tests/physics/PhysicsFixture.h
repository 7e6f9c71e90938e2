/*
 * Ground and Trigger both build through Box, which creates an object, places it and adds a
 * collider, and a body if it has mass; MakeTruck assembles a body, a chassis collider and a nested
 * set of wheels. What they return are plain pointers into the running scene, so a test can change
 * torques, masses or positions between steps. ContactLog turns each contact callback into a line
 * of text in the order of arrival, which count() later matches by prefix.
 */
#pragma once
// A test world with a ground plane and builders for boxes, triggers and a four-wheel truck,
// plus ContactLog, a component that writes down every contact call it gets.
#include "TestWorld.h"

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace gb::test {

class ContactLog : public Component {
    GB_COMPONENT(ContactLog, Component)
public:
    std::vector<std::string> events;   // "TriggerEnter Other"
    std::vector<Collision> collisions;
    std::function<void(const std::string& event, Collider* other)> onEvent;

    // Matches the event name plus its space at position 0 only, so "Trigger" does not count
    // "TriggerEnter Other", and an object whose name contains an event name adds nothing.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(event + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    void OnTriggerEnter(Collider* c) override { note("TriggerEnter", c); }
    void OnTriggerStay(Collider* c) override { note("TriggerStay", c); }
    void OnTriggerExit(Collider* c) override { note("TriggerExit", c); }
    void OnCollisionEnter(const Collision& c) override {
        // Stored before note() runs, so an onEvent handler already finds this collision at the
        // back of the list. Exits are logged as text only.
        collisions.push_back(c);
        note("CollisionEnter", c.collider);
    }
    void OnCollisionExit(const Collision& c) override { note("CollisionExit", c.collider); }

private:
    // Records the event before calling onEvent, so a handler that calls count() sees its own event
    // included. The name is copied into the text, so the log stays readable after the other object
    // is gone.
    void note(const std::string& e, Collider* c) {
        events.push_back(e + " " + c->gameObject()->name);
        if (onEvent) onEvent(e, c);
    }
};

inline void ContactLog::describe(TypeInfo<ContactLog>&) {}
inline const TypeDesc* ContactLog::typeDesc() const { return TypeDescOf<ContactLog>::get(); }

struct Truck {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;

    // Sets both torques on every wheel, so drive(0) also releases the brake, and a wheel given its
    // own torque must get it after this call.
    void drive(float motor, float brake = 0.0f) {
        for (auto* w : wheels) {
            w->motorTorque = motor;
            w->brakeTorque = brake;
        }
    }
    void steer(float degrees) {
        // Wheels 0 and 1 are the front pair, by the order in which MakeTruck adds them.
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    glm::vec3 position() const { return root->transform()->position(); }
    // The length of the whole velocity: never negative, and it includes vertical motion such as
    // bouncing on the springs.
    float speed() const { return glm::length(body->velocity()); }
};

class PhysicsTest : public TestWorld {
protected:
    PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }

    GameObject* Ground(float top = 0.0f) {
        // The slab is 1 thick, so its centre goes half a unit below the wanted surface: top 0
        // gives a centre at y -0.5.
        return Box("Ground", {0, top - 0.5f, 0}, {400, 1, 400}, 0.0f);
    }

    // A box; mass 0 makes it static.
    GameObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size = glm::vec3(1.0f),
                    float mass = 1.0f, bool trigger = false, Transform* parent = nullptr) {
        GameObject* g = Create(name, parent);
        g->transform()->setPosition(pos);
        auto* box = g->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (mass > 0.0f) g->AddComponent<Rigidbody>()->mass = mass;
        return g;
    }

    GameObject* Trigger(const std::string& name, const glm::vec3& pos, const glm::vec3& size = glm::vec3(2.0f)) {
        return Box(name, pos, size, 0.0f, true);
    }

    ContactLog* Listen(GameObject* g) { return g->AddComponent<ContactLog>(); }

    // A 3 t truck: chassis box above four wheels of radius 0.5, 0 and 1 in front.
    Truck MakeTruck(const glm::vec3& at = {0, 0.5f, 0}, float mass = 3000.0f) {
        Truck t;
        t.root = Create("Truck");
        t.root->transform()->setPosition(at);
        t.body = t.root->AddComponent<Rigidbody>();
        t.body->mass = mass;
        auto* chassis = t.root->AddComponent<BoxCollider>();
        chassis->size = {2.0f, 1.0f, 4.5f};
        // With a height of 1 the box spans 0.7 to 1.7 above the truck's origin, clear of the wheel
        // mounts at 0.3.
        chassis->center = {0.0f, 1.2f, 0.0f};
        GameObject* wheels = Create("wheels", t.root->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject* w = Create("wheel" + std::to_string(i), wheels->transform());
            // Even wheels sit at x -1.1 and odd ones at +1.1; the first two are in front. Wheel 0
            // is at (-1.1, 0.3, 1.6) and wheel 3 at (1.1, 0.3, -1.6).
            w->transform()->setLocalPosition({i % 2 ? 1.1f : -1.1f, 0.3f, i < 2 ? 1.6f : -1.6f});
            auto* wc = w->AddComponent<WheelCollider>();
            wc->spring = 80000.0f;
            wc->damper = 8000.0f;
            t.wheels.push_back(wc);
        }
        // Midway between the axles, so that they share the load, and well below the chassis centre
        // at 1.2, which makes the truck harder to tip over in a turn.
        t.body->setCenterOfMass({0.0f, 0.6f, 0.0f});
        return t;
    }

    // Checks positions only. One NaN or infinite coordinate makes the result false for good,
    // though the walk still visits the remaining objects.
    static bool allFinite(Scene& s) {
        bool ok = true;
        s.ForEachObject([&](GameObject* g) {
            const glm::vec3 p = g->transform()->position();
            ok = ok && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        });
        return ok;
    }
};

} // namespace gb::test
