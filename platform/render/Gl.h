#pragma once
// The OpenGL headers: GLEW on desktops, GLES 3 on Android and in the browser (WebGL 2).
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
#define GB_GLES 1
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
