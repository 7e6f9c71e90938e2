#pragma once
// Constants: flags of the running level. Static, so they survive scene loads; the
// component placed in the gameplay scene puts them back to their start values.
#include "platform/reflect/TypeRegistry.h"

namespace gb {

class Constants : public Component {
    GB_COMPONENT(Constants, Component)
public:
    static inline int rateuscounter = 0;         // pause presses this scene run, up to 2
    static inline bool BikeCrash = false;        // reset request of the combat level
    static inline bool wrongwaycheck = false;    // facing against the route
    static inline bool enemyremoved = false;
    static inline bool AllcoinPicked = false;
    static inline int laps = 0;                  // finish-line passes, up to 3
    static inline bool gameStart = true;         // gate of the driving, pause, reset and fire buttons

    void Start() override;

    static void ResetStatics();
};

} // namespace gb
