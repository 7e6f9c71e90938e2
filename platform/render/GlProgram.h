#pragma once
// GlProgram: a linked GLSL program. Sources are written once for GLSL 3.30 core and
// GLSL ES 3.00; Compile puts the right version line (and ES precisions) in front.
#include "platform/render/Gl.h"

#include <string>
#include <string_view>

namespace gb {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's log in error.
    bool Compile(std::string_view name, std::string_view vertex, std::string_view fragment, std::string& error);
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

// The version line and precisions for this build's GL flavour.
const char* GlslPrelude();

} // namespace gb
