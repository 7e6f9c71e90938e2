/*
 * Keeps the logo scene up for 1.5 seconds: Start schedules replaceScene by name, which loads the
 * next scene.
 */
#include "scripts/menus/SplashScreenScript.h"

#include "platform/app/SceneManager.h"
#include "platform/core/Log.h"

namespace gb {

GB_DEFINE_COMPONENT(SplashScreenScript)

namespace {
constexpr float kLogoSeconds = 1.5f;
constexpr int kNextBuildIndex = 3;
} // namespace

void SplashScreenScript::describe(TypeInfo<SplashScreenScript>& t) {
    t.method("replaceScene", &SplashScreenScript::replaceScene);
}

void SplashScreenScript::Start() { Invoke("replaceScene", kLogoSeconds); }

void SplashScreenScript::replaceScene() {
    // The index is spelled out in this text, so change it together with kNextBuildIndex.
    Log::Debug("logo shown, loading build index 3");
    SceneManager::LoadScene(kNextBuildIndex);
}

} // namespace gb
