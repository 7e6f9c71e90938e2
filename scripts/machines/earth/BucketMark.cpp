/*
 * Each frame compares what the bucket holds with what it held the frame before, and takes a change
 * to empty as one load leaving. Where the bucket is at that moment decides whether the load counts
 * as delivered or lost. A loss brings up the pop-up, and the two counts decide whether a site task
 * has failed.
 */
#include "scripts/machines/earth/BucketMark.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "scripts/GameKeys.h"
#include "scripts/machines/earth/ScoopWorking.h"
#include "scripts/machines/earth/craneworking.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelEnding.h"

namespace gb {

GB_DEFINE_COMPONENT(BucketMark)

void BucketMark::describe(TypeInfo<BucketMark>& t) {
    t.field("bucket", &BucketMark::bucket, "where the load leaves from");
    t.field("mark", &BucketMark::mark, "the tool panel's bucket line");
    t.field("popup", &BucketMark::popup, "the lost-load pop-up");
    t.field("bedReach", &BucketMark::bedReach, "metres beside the dumper's top that count as over it").range(0.0, 10.0).unit("m");
    t.field("popupSeconds", &BucketMark::popupSeconds).range(0.0, 30.0).unit("s");
    t.field("gamecond", &BucketMark::gamecond, "ends a site task whose heaps were all lost");
    t.field("lostReason", &BucketMark::lostReason, "the fail panel's reason");
    t.method("HideMessage", &BucketMark::HideMessage);
}

BucketMark::Load BucketMark::Held() {
    // One flag serves both materials: it means ice in a site task and sand elsewhere. It is tested
    // first, so it wins if a stone is flagged too.
    if (ScoopWorking::icepicked) return Gameconstant::siteTask ? Load::Ice : Load::Sand;
    if (ScoopWorking::stonepicked) return Load::Stone;
    return Load::Empty;
}

const char* BucketMark::Line(Load load, bool tipped) {
    switch (load) {
    case Load::Sand: return tipped ? "BUCKET: SAND, TIPPED" : "BUCKET: SAND";
    case Load::Ice: return tipped ? "BUCKET: ICE, TIPPED" : "BUCKET: ICE";
    case Load::Stone: return tipped ? "BUCKET: STONE, TIPPED" : "BUCKET: STONE";
    default: return tipped ? "BUCKET: EMPTY, TIPPED" : "BUCKET: EMPTY";
    }
}

// Height is ignored; only x and z are compared. With a reach of 1.5, a top spanning x 10 to 14
// accepts 8.5 to 15.5. Without a tagged top or its collider the answer is false, so the load
// counts as lost.
bool BucketMark::OverTheDumper(glm::vec3 point, float reach) {
    GameObject* top = GameObject::FindWithTag(keys::tag::DumperUpperCollider);
    const Collider* c = top ? top->GetComponent<Collider>() : nullptr;
    if (!c) return false;
    glm::vec3 lo, hi;
    c->GetBounds(lo, hi);
    return point.x >= lo.x - reach && point.x <= hi.x + reach && point.z >= lo.z - reach && point.z <= hi.z + reach;
}

bool BucketMark::AllLost(int delivered, int lost, bool heapsLeft, Load held) {
    // The bucket must be empty as well, because the last heap may be dug while its load can still
    // be delivered.
    return lost > 0 && delivered == 0 && !heapsLeft && held == Load::Empty;
}

void BucketMark::Update() {
    const Load now = Held();
    const bool emptied = now == Load::Empty && last_ != Load::Empty;
    // With no bucket set, a drop counts as delivered.
    const bool lost = emptied && bucket && !OverTheDumper(bucket->transform()->position(), bedReach);
    last_ = now;
    if (emptied) ++(lost ? lost_ : delivered_);
    // Runs after the counters change, so the last loss can end the task in the same frame.
    failIfAllLost();
    if (lost && popup) {
        popup->SetActive(true);
        // Cancels the hide still pending from an earlier loss, which would otherwise cut this
        // pop-up short.
        CancelInvoke();
        Invoke("HideMessage", popupSeconds);
    }
    // Only the mark depends on being the active vehicle; the counting above goes on regardless.
    if (!mark || !CompareTag(keys::tag::ActiveVehicle)) return;
    mark->text = Line(now, craneworking::ScoopNow);
    mark->color = now == Load::Empty ? Color{0.85f, 0.87f, 0.9f, 1.0f} : Color{0.45f, 0.95f, 0.45f, 1.0f};
}

void BucketMark::failIfAllLost() {
    // The failed_ latch keeps LevelFail to one call, though the condition stays true on later
    // frames.
    if (failed_ || !Gameconstant::siteTask || !gamecond) return;
    const bool heapsLeft = !GameObject::FindGameObjectsWithTag(keys::tag::SandHeap).empty();
    if (!AllLost(delivered_, lost_, heapsLeft, Held())) return;
    failed_ = true;
    LevelEnding::Because(lostReason);
    gamecond->LevelFail();
}

void BucketMark::HideMessage() {
    if (popup) popup->SetActive(false);
}

} // namespace gb
