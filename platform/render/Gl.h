#pragma once
// The OpenGL headers: GLEW on desktops, GLES 3 on Android.
#if defined(__ANDROID__)
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
