#pragma once
// GlProgram: a linked GLSL program. Sources are written once for GLSL 3.30 core and
// GLSL ES 3.00; Compile puts the right version line (and ES precisions) in front and
// resolves the uniforms the caller names once, so a frame sets them by index.
#include "platform/render/Gl.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gb {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in error. uniforms[i]'s location is then at(i).
    bool Compile(std::string_view name, std::string_view vertex, std::string_view fragment,
                 std::initializer_list<const char*> uniforms, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint at(int uniform) const { return locations_[static_cast<size_t>(uniform)]; }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::vector<GLint> locations_;
};

// The version line and precisions for this build's GL flavour.
const char* GlslPrelude();

} // namespace gb
