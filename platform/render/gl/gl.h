#pragma once
// The OpenGL ES 3.0 API, the same header on desktop Mesa and in Emscripten (WebGL2).
#include <GLES3/gl3.h>
