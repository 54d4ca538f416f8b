#pragma once
// Compiling and linking GLSL ES 3.00 programs, with one readable line on failure.
#include <string>

#include <GLES3/gl3.h>

namespace wr::gfx {

/// Float precision of fragment shader maths.
enum class FloatPrecision { Medium, High };

/// The fragment precision that runs fastest on a GL named `renderer` (its GL_RENDERER):
/// mediump, whose half floats phones run faster, except on Mesa's software rasterisers,
/// which emulate half floats at several times the cost of full ones.
FloatPrecision fastFragmentPrecision(const char* renderer);
/// The same for the current context.
FloatPrecision fastFragmentPrecision();
/// The first lines of a fragment shader: its GLSL ES 3.00 version and default float precision.
std::string fragmentHeader(FloatPrecision precision);

/// Compiles both stages and links them; returns 0 and fills `error` (one line) on failure.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                    std::string* error);

/// True when GL reports no error since the last check; else fills `error` with one line
/// naming `what` ("3D renderer set-up") and the GL error.
bool noGlError(const char* what, std::string* error);

}  // namespace wr::gfx
