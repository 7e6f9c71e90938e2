// The windowed game, run as a player runs it, without a display: SDL's offscreen video
// driver gives an OpenGL context through EGL and Mesa's software renderer.
#include "TestWorld.h"

#include "platform/app/SceneManager.h"
#include "platform/render/Camera.h"

#include <stb_image.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace gb::test {
namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;   // stdout and stderr
};

// Runs the game with a clean environment plus `env`, for at most two minutes.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::filesystem::path& dir) {
    std::vector<std::string> argv = {GB_GAME_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    // Mesa's drivers are unloaded before the leak check runs, so it cannot name what they keep.
    std::vector<std::string> envp = {"PATH=/usr/bin:/bin", "ASAN_OPTIONS=detect_leaks=0", "HOME=" + dir.string()};
    envp.insert(envp.end(), env.begin(), env.end());
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    for (auto& s : envp) e.push_back(s.data());
    a.push_back(nullptr);
    e.push_back(nullptr);
    const std::string log = (dir / "output.txt").string();
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    GameRun run;
    const int spawned = posix_spawn(&pid, a[0], &files, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    run.output = text.str();
    return run;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<glm::vec3> rgb;   // rows from the top, 0..1
    glm::vec3 at(int x, int y) const { return rgb[static_cast<size_t>(y * width + x)]; }
    glm::vec3 mean(int x0, int y0, int x1, int y1) const {
        glm::vec3 sum(0.0f);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += at(x, y);
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    }
};

Pixels readPng(const std::filesystem::path& file) {
    Pixels p;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    for (int i = 0; i < p.width * p.height; ++i) p.rgb.emplace_back(data[i * 3] / 255.0f, data[i * 3 + 1] / 255.0f, data[i * 3 + 2] / 255.0f);
    stbi_image_free(data);
    return p;
}

class WindowRun : public TestWorld {};

// A smoke test, not a pixel match: the demo's sky is where the sky should be, and its
// brick block is drawn, textured and lit, where the camera shows it.
TEST_F(WindowRun, DemoSceneShowsTheSkyAndALitObjectInTheScreenshot) {
    const auto shot = dataDir / "demo.png";
    const GameRun run = runGame({"--scene", "Demo", "--frames", "20", "--screenshot", shot.string(), "--data-dir", dataDir.string()},
                            {"SDL_VIDEODRIVER=offscreen"}, dataDir);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Pixels img = readPng(shot);
    ASSERT_EQ(img.width, 1280) << run.output;
    ASSERT_EQ(img.height, 720);

    const glm::vec3 zenith = img.mean(0, 0, img.width, 10);
    EXPECT_GT(zenith.b, zenith.r + 0.15f) << "the top of the view is not sky blue";
    EXPECT_GT(zenith.b, 0.5f);

    // Where the bricks' front face lands, from the same camera loaded headless.
    SceneManager::LoadBuildList();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Demo").empty());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 face = GameObject::Find("Bricks")->transform()->TransformPoint({0, 0, -0.5f});
    const glm::vec3 screen = cam->WorldToScreenPoint(face);
    const int cx = static_cast<int>(screen.x), cy = img.height - 1 - static_cast<int>(screen.y);
    ASSERT_TRUE(cx > 10 && cy > 10 && cx < img.width - 10 && cy < img.height - 10);
    int brick = 0;
    glm::vec3 sum(0.0f);
    for (int y = cy - 8; y <= cy + 8; ++y)
        for (int x = cx - 8; x <= cx + 8; ++x) {
            const glm::vec3 c = img.at(x, y);
            if (c.r > c.g * 1.3f && c.r > c.b * 1.4f) { ++brick; sum += c; }
        }
    EXPECT_GT(brick, 17 * 17 / 2) << "no brick colour at " << cx << ", " << cy;
    // Ambient light alone would leave the red below 0.3; the sun lifts it.
    EXPECT_GT(sum.r / static_cast<float>(std::max(brick, 1)), 0.4f);
}

TEST_F(WindowRun, WithoutADisplayOrTheOpenGLAskedForItSaysSoAndExits) {
    struct Case { std::vector<std::string> env; std::vector<std::string> words; };
    const std::vector<Case> cases = {
        {{"SDL_VIDEODRIVER=x11"}, {"no display", "--headless"}},
        {{}, {"no display", "--headless"}},   // SDL's own fallback to a driver without a display
        {{"SDL_VIDEODRIVER=offscreen", "MESA_GL_VERSION_OVERRIDE=3.1"}, {"needs OpenGL 3.3", "offers OpenGL 3.1"}},
    };
    for (const Case& c : cases) {
        const GameRun run = runGame({"--scene", "Demo", "--frames", "5", "--data-dir", dataDir.string()}, c.env, dataDir);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const auto& w : c.words) EXPECT_NE(run.output.find(w), std::string::npos) << w << " not in: " << run.output;
    }
}

} // namespace
} // namespace gb::test
