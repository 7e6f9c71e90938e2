/*
 * Makes the state scripts known to the type registry, sets how saved progress merges between two
 * running games, and clears the static state that would otherwise carry over from one run to the
 * next. Registration and reset are separate lists: a new component belongs in the first, and a
 * class with static values also needs its ResetStatics called in the second.
 */
#include "scripts/GameTypes.h"

#include "platform/io/Prefs.h"
#include "platform/reflect/TypeRegistry.h"
#include "scripts/GameKeys.h"
#include "scripts/state/ArrowSet.h"
#include "scripts/state/AssetChecks.h"
#include "scripts/state/Constants.h"
#include "scripts/state/DesktopControls.h"
#include "scripts/state/DesktopHudFade.h"
#include "scripts/state/GameCompleteScript.h"
#include "scripts/state/GameController.h"
#include "scripts/state/GameManager.h"
#include "scripts/state/GhostRecorder.h"
#include "scripts/state/GhostRunner.h"
#include "scripts/state/Gameconstant.h"
#include "scripts/state/LevelComplete.h"
#include "scripts/state/LevelEnding.h"
#include "scripts/state/LevelManager.h"
#include "scripts/state/GoalCounter.h"
#include "scripts/state/ReleaseOnHide.h"
#include "scripts/state/ResultPanel.h"
#include "scripts/state/SiteTask.h"
#include "scripts/state/StarTimes.h"
#include "scripts/state/StartNotice.h"
#include "scripts/state/StopNotice.h"
#include "scripts/state/TimedNotice.h"
#include "scripts/state/Timer.h"
#include "scripts/state/Submitted.h"
#include "scripts/state/SupermarketGrowth.h"
#include "scripts/state/VehicleManager.h"
#include "scripts/state/levelManage.h"
#include "scripts/state/levelSteps.h"
#include "scripts/state/lvl_fail.h"

namespace gb {
namespace {

// Two games on one data folder: a key the other game wrote since this one read it keeps the
// further value for progress; every key not listed here goes to the last writer.
void setProgressMergeRules() {
    using Prefs::Merge;
    // With 4 stored by one game and 6 by the other, Max keeps 6, so neither undoes the other's
    // progress. Best times use Min because less is better: of 133 and 118, 118 stays. A new
    // progress key left out of this list could be lowered by whichever game writes last.
    Prefs::SetMergeRules({
        {keys::pref::StoryLevels, Merge::Max},
        {keys::pref::TaskLevel, Merge::Max},
        {keys::pref::TaskUnlocked, Merge::Max},
        {keys::pref::StoryComplete, Merge::Max},
        {keys::pref::TermsShown, Merge::Max},
        {keys::pref::LevelComplete, Merge::Max},
        {keys::pref::BestTimePrefix, Merge::Min},
        {keys::pref::BestValuePrefix, Merge::Max},
        {keys::pref::StarsPrefix, Merge::Max},
    });
}

} // namespace

// LevelOutcome and LevelEnding are absent because they are plain classes with static functions,
// not components.
void RegisterStateScripts(TypeRegistry& r) {
    setProgressMergeRules();
    AssetChecks::Register();
    r.add<Gameconstant>();
    r.add<Constants>();
    r.add<GameManager>();
    r.add<TimedNotice>();
    r.add<StopNotice>();
    r.add<StartNotice>();
    r.add<GameCompleteScript>();
    r.add<Timer>();
    r.add<lvl_fail>();
    r.add<GameController>();
    r.add<LevelManager>();
    r.add<VehicleManager>();
    r.add<levelManage>();
    r.add<ArrowSet>();
    r.add<DesktopControls>();
    r.add<DesktopHudFade>();
    r.add<ReleaseOnHide>();
    r.add<GoalCounter>();
    r.add<LevelComplete>();
    r.add<Submitted>();
    r.add<levelSteps>();
    r.add<SiteTask>();
    r.add<SupermarketGrowth>();
    r.add<ResultPanel>();
    r.add<StarTimes>();
    r.add<GhostRecorder>();
    r.add<GhostRunner>();
}

void ResetStateStatics() {
    Gameconstant::ResetStatics();
    Constants::ResetStatics();
    LevelManager::ResetStatics();
    // LevelEnding keeps the first result and reason it is given, so without this reset the next
    // run's ending would be ignored and its fail panel could show the old reason.
    LevelEnding::ResetStatics();
    GoalCounter::ResetStatics();
    LevelComplete::ResetStatics();
    lvl_fail::ResetStatics();
}

} // namespace gb
