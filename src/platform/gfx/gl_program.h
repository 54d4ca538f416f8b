#pragma once
// Compiling and linking GLSL ES 3.00 programs, with one readable line on failure.
#include <string>

#include <GLES3/gl3.h>

namespace wr::gfx {

/// Compiles both stages and links them; returns 0 and fills `error` (one line) on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                    std::string* error);

}  // namespace wr::gfx
