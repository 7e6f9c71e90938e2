#pragma once
// Time: frame and simulation clocks, as the game reads them. Seconds throughout.
namespace gb {

struct Time {
    static inline float deltaTime = 0.0f;            // scaled frame time; 0 while timeScale is 0
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;            // 0 freezes, 1 is normal
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0.0;                 // scaled time since start
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0.0;
        frameCount = 0;
        inFixedStep = false;
    }
};

} // namespace gb
