/*
 * Runs one frame from input to finished pixels. Init starts the renderer, then the ImGui context
 * and its two backends, and has to succeed before events, frames or the destructor's backend
 * shutdown make sense. DrawFrame renders the scene first and lays a single ImGui frame, holding
 * HUD and overlay, on top. The counts gathered on the way are kept in lastStats_, which the
 * overlay shows one frame later.
 */
#include "platform/render/Presenter.h"

#include "platform/io/Assets.h"

#include "platform/render/Display.h"
#include "platform/render/Fonts.h"
#include "platform/render/Gl.h"
#include "platform/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace gb {
namespace {

const char* imguiGlslVersion() {
#if defined(GB_GLES)
    return "#version 300 es";
#else
    return "#version 330 core";
#endif
}

bool isMouseEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL;
}

bool isKeyEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

} // namespace

Presenter::Presenter(Window& window)
    : window_(window),
      hud_([this](const std::string& name) {
          // The HUD takes a pointer, so the renderer's texture number is widened into one. The
          // lambda holds this, so the Presenter must stay at its address.
          return reinterpret_cast<void*>(static_cast<std::uintptr_t>(renderer_.Texture(name)));
      }) {}

Presenter::~Presenter() {
    // The backends keep their state in the context, so they go down before it is destroyed.
    if (backendsUp_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (imgui_) ImGui::DestroyContext(imgui_);
}

bool Presenter::Init(std::string& error) {
    if (!renderer_.Init(error)) return false;
    IMGUI_CHECKVERSION();
    // The context borrows the shared font atlas, so destroying the context leaves the atlas alive.
    imgui_ = ImGui::CreateContext(&Fonts::Atlas());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.FontDefault = Fonts::Overlay();
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.glContext()) || !ImGui_ImplOpenGL3_Init(imguiGlslVersion())) {
        error = "the HUD's drawing backend did not start";
        return false;
    }
    backendsUp_ = true;
    return true;
}

bool Presenter::ProcessEvent(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    // ImGui has seen the event by now, so its input state stays current even while the overlay is
    // hidden.
    if (!overlay_.visible) return false;
    const ImGuiIO& io = ImGui::GetIO();
    return (isMouseEvent(e.type) && io.WantCaptureMouse) || (isKeyEvent(e.type) && io.WantCaptureKeyboard);
}

void Presenter::DrawFrame() {
    const glm::ivec2 size = window_.drawableSize();
    renderer_.physicsLines = overlay_.visible && overlay_.physicsLines;
    renderer_.RenderScene(size.x, size.y, Display::requested.viewScale);

    // Both backends prepare their part, such as the window size and the input, before
    // ImGui::NewFrame reads it.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    // The background list lies beneath ImGui's windows, so overlay windows cover the HUD.
    hud_.Draw(*ImGui::GetBackgroundDrawList(), io.DisplayFramebufferScale.x, io.DisplayFramebufferScale.y);
    overlay_.Draw(lastStats_);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    RenderStats& stats = renderer_.stats();
    // stats refers to the renderer's own counters, so the ImGui commands added here are in the
    // copy taken below.
    for (int i = 0; i < data->CmdListsCount; ++i) stats.drawCalls += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    lastStats_ = stats;
}

bool Presenter::Screenshot(const std::string& file, std::string& error) const {
    const glm::ivec2 size = window_.drawableSize();
    if (size.x <= 0 || size.y <= 0) { error = "the window has no pixels"; return false; }
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<size_t>(size.y)), flipped(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first and a PNG starts at the top: of 3 rows, output row 0 is
    // input row 2.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(size.y - 1 - y) * row], row);
    // The window has no use for alpha; a PNG reader would show it.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::string png;
    const auto append = [](void* to, void* data, int n) { static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<size_t>(n)); };
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
        error = "could not encode the PNG";
        return false;
    }
    // Whole or not at all: a full disk leaves the file that was there.
    if (std::string why; !Assets::WriteAtomic(file, png, why)) {
        error = "could not write '" + file + "': " + why;
        return false;
    }
    return true;
}

} // namespace gb
