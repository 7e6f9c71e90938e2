#pragma once
// Inside the physics world: the records behind colliders and bodies, and the Bullet world.
// Only platform/physics sources include this; scripts never see Bullet.
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gb::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }

bool finite(const glm::vec3& v);
bool finite(const glm::mat4& m);
std::string describe(const Component* c);   // "BoxCollider on 'Crate'"

struct BodyRec;
struct Vehicle;

// What a btCollisionObject's user pointer names: a body's compound or a lone collider.
struct ObjRec {
    bool isBody = false;
    bool alive = true;
    int layer = 0;
    BodyRec* owner = nullptr;          // the body it moves with; itself for a body
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
};

enum class BodyMode { Dynamic, Kinematic, Static };

// Shape built for a collider, with the data Bullet keeps pointers into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    float volume = 0.0f;
};

struct ColliderRec : ObjRec {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;    // when the collider is a wheel
    std::uint32_t id = 0;
    bool trigger = false;
    BuiltShape built;                  // lone object's shape, or the compound child
    ShapeDesc desc;                    // as built
    glm::vec3 scale{1.0f};             // as built
    glm::mat4 matrix{0.0f};            // world matrix as last pushed
    btTransform local;                 // in the body's centre-of-mass frame (compound child)
    int child = -1;                    // index in the owner's compound
    bool resolve = true;               // owner to be found again
    bool usable = false;               // valid shape and transform
    const Transform* parentSeen = nullptr;
};

// Per-wheel state of a vehicle.
struct WheelState {
    ColliderRec* rec = nullptr;
    int index = 0;
    float omega = 0.0f;                // rad/s, positive rolling forward
    float angle = 0.0f;                // spin, rad
    float grip[2] = {1.0f, 1.0f};      // forward, sideways
    glm::vec3 poseP{0.0f};
    glm::quat poseQ{1, 0, 0, 0};
    float applied[3] = {0.0f, 0.0f, 0.0f};   // engine force, brake, steering as last pushed
};

struct AppliedSettings {
    float mass = -1.0f;
    float drag = -1.0f;
    float angularDrag = -1.0f;
    bool gravity = true;
    BodyMode mode = BodyMode::Dynamic;
    int layer = -1;
};

struct BodyRec : ObjRec {
    Rigidbody* rb = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> solids;  // solid colliders, by id
    std::vector<ColliderRec*> children;   // by compound child index
    std::vector<ColliderRec*> triggers;
    std::vector<ColliderRec*> wheels;
    std::vector<std::unique_ptr<WheelState>> wheelStates;
    std::unique_ptr<Vehicle> vehicle;
    glm::vec3 com{0.0f};               // centre of mass in the object's local space, as built
    glm::vec3 scale{1.0f};
    glm::mat4 matrix{0.0f};            // object's world matrix as last pushed or written
    btTransform lastGood;
    btVector3 velocityBefore{0, 0, 0};  // at the start of the step, for contacts
    btVector3 spinBefore{0, 0, 0};
    AppliedSettings applied;
    BodyMode mode = BodyMode::Dynamic;
    bool rebuild = true;               // compound to be built again
    bool rebuildVehicle = false;
    bool nested = false;               // has colliders on objects below its own
    bool direct = false;               // simulated with its one child's shape, no compound
    bool usable = false;
    bool moving() const { return mode != BodyMode::Static; }
};

// A pair of colliders touching after a step.
struct Pair {
    std::uint64_t key = 0;
    ColliderRec* a = nullptr;          // lower id
    ColliderRec* b = nullptr;
    const btPersistentManifold* manifold = nullptr;
    bool aIsBody0 = true;
    bool trigger = false;
    bool operator<(const Pair& o) const { return key < o.key; }
};

// A PointJoint as built: the constraint and the two records it holds (b null: the world).
struct JointRec {
    PointJoint* joint = nullptr;
    bool alive = true;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    bool inWorld = false;
};

class Raycaster;

// Stepped before the solver (not as a Bullet action, which runs after integration), so
// the suspension holds the chassis within the step and velocities read still at rest.
struct Vehicle {
    Vehicle(BodyRec& body, btDynamicsWorld& world);
    ~Vehicle();
    std::unique_ptr<Raycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btDynamicsWorld& world;
};

ObjRec* recOf(const btCollisionObject* o);
bool recordingCasts();

// Shapes.cpp
bool buildShape(const ShapeDesc& desc, const glm::vec3& scale, bool asHull, BuiltShape& out, std::string& error);

// Vehicle.cpp
void pushWheelSettings(BodyRec& body);
void updateWheelPoses(BodyRec& body);

} // namespace gb::physics_detail

namespace gb {

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    Scene& scene;
    PhysicsWorld* self = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodyRec>> bodies;
    std::vector<std::unique_ptr<physics_detail::JointRec>> joints;
    std::vector<physics_detail::ColliderRec*> lone;   // colliders with their own object
    std::vector<physics_detail::Pair> pairs;          // touching after the last step
    std::vector<physics_detail::Pair> scratch;
    std::uint32_t nextId = 1;
    bool structureDirty = false;
    bool synced = false;
    bool dispatching = false;          // contact calls under way: structure changes wait
    unsigned matrixVersion = 0;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    struct Cast { glm::vec3 from, to; bool hit; };
    std::vector<Cast> casts;           // this frame
    std::vector<Cast> lastCasts;       // the frame before, for the lines

    // PhysicsWorld.cpp
    void prepare(bool applyForces);
    void scan();
    void flush();
    void dropDead();
    void resolve(physics_detail::ColliderRec& r);
    void buildLone(physics_detail::ColliderRec& r);
    void rebuildBody(physics_detail::BodyRec& b);
    void rebuildVehicle(physics_detail::BodyRec& b);
    void applyMode(physics_detail::BodyRec& b);
    void syncBody(physics_detail::BodyRec& b, bool applyForces);
    void syncLone(physics_detail::ColliderRec& r);
    void syncChildren(physics_detail::BodyRec& b);
    void shiftCenterOfMass(physics_detail::BodyRec& b, const glm::vec3& com);
    void syncOut();
    static void beforeSolve(btDynamicsWorld* world, btScalar dt);
    void addObject(physics_detail::ObjRec& r);
    void removeObject(physics_detail::ObjRec& r);
    void readd(physics_detail::ObjRec& r);
    void wakeAround(const btCollisionObject& o);
    physics_detail::BodyRec* findBody(const Collider& c) const;

    // Joints.cpp
    void syncJoints();
    void dropJoints(bool all);
    void releaseJoint(physics_detail::JointRec& j);
    void dampJoints(float dt);

    // Contacts.cpp
    void collectPairs(std::vector<physics_detail::Pair>& out);
    void dispatchContacts();
};

} // namespace gb
