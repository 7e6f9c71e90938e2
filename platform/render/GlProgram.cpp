/*
 * Compiles a vertex and a fragment source, links them and looks up the uniforms, stopping at the
 * first failure with its log. The new program replaces the old one only after it has linked, so a
 * failed Compile leaves the previous program and its locations in use. All of it, the destructor
 * included, needs a current GL context.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace gb {
namespace {

GLuint compileStage(GLenum stage, std::string_view source, std::string& log) {
    const GLuint s = glCreateShader(stage);
    // GLSL wants #version ahead of all other code, so the sources must not carry their own.
    const std::string full = std::string(GlslPrelude()) + std::string(source);
    const char* text = full.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> buf(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, buf.data());
    log = buf.data();
    glDeleteShader(s);
    return 0;
}

} // namespace

const char* GlslPrelude() {
#if defined(GB_GLES)
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Compile(std::string_view name, std::string_view vertex, std::string_view fragment,
                        std::initializer_list<const char*> uniforms, std::string& error) {
    std::string log;
    const GLuint vs = compileStage(GL_VERTEX_SHADER, vertex, log);
    if (!vs) { error = std::string(name) + " vertex shader: " + log; return false; }
    const GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, the shaders are only marked for deletion; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buf(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(p, length, nullptr, buf.data());
        error = std::string(name) + " link: " + buf.data();
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    // A uniform the linker dropped still takes its slot, as -1, which glUniform calls ignore;
    // later indices therefore do not shift.
    for (const char* u : uniforms) locations_.push_back(glGetUniformLocation(p, u));
    return true;
}

} // namespace gb
