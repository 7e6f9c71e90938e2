#pragma once
// A test world with the frame's input pass wired in, and a vehicle built in code: a body,
// `wheels` children with WheelColliders, visible tyres (0 and 1 as steering pivots), lights
// and a tyre-dust object.
#include "TestWorld.h"

#include "platform/app/Platform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/EventSystem.h"
#include "scripts/driving/CarController.h"

namespace gb::test {

struct TestCar {
    GameObject* root = nullptr;
    CarController* car = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;
    std::vector<Transform*> tyres;   // what spins: pivot children for 0 and 1, the tyre itself after
};

class DrivingTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Input::Reset();
        world->onInput = [] { RunInputPass(); };
    }
    void TearDown() override {
        Input::Reset();
        TestWorld::TearDown();
    }

    // A floating car (no gravity), so the flags alone decide what the wheels get.
    TestCar MakeCar(const std::string& name = "car", const std::string& tag = "Maincar", int wheelCount = 4) {
        TestCar t;
        t.root = Create(name);
        t.root->tag = tag;
        t.body = t.root->AddComponent<Rigidbody>();
        t.body->mass = 1000.0f;
        t.body->useGravity = false;
        GameObject* wheels = Create("wheels", t.root->transform());
        GameObject* tyre = Create("tyre", t.root->transform());
        for (int i = 0; i < wheelCount; ++i) {
            GameObject* w = Create("wheel" + std::to_string(i), wheels->transform());
            w->transform()->setLocalPosition({i % 2 ? 1.0f : -1.0f, 0.0f, i < 2 ? 1.5f : -1.5f});
            t.wheels.push_back(w->AddComponent<WheelCollider>());
            GameObject* visual = Create("tyre" + std::to_string(i), tyre->transform());
            if (i < 2) visual = Create("mesh", visual->transform());
            t.tyres.push_back(visual->transform());
        }
        t.car = t.root->AddComponent<CarController>();
        t.car->wheels = wheels;
        t.car->tyre = tyre;
        t.car->enginePower = 500.0f;
        t.car->BackLights = Create("BackLights", t.root->transform());
        t.car->ReverseLights = Create("ReverseLights", t.root->transform());
        t.car->tyreParticles = Create("dust", t.root->transform());
        return t;
    }
};

} // namespace gb::test
