/*
 * Turns pairs of GLSL sources into linked GL programs and boils the driver's multi-line logs down
 * to a single line. buildProgram issues the compiles and the link first and reads one status; the
 * per-stage checks run after a failed link, to find the stage to blame. The precision functions
 * pick the text of the header that fragment sources start with. Everything here except the
 * renderer-name test and the header text needs a current context.
 */
#include "platform/gfx/gl_program.h"

#include <cstring>
#include <vector>

namespace wr::gfx {
namespace {

// Line breaks become spaces first, so the trim below also removes a log's trailing newline; an
// empty log stays empty.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Only after a failed link: which stage failed, and its log.
bool compiled(GLuint shader, GLenum stage, const char* name, std::string* error) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // GL's log length counts the terminating zero, so 0 or 1 means no text; one zeroed byte still
    // makes log.data() a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) {
        *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + oneLine(log.data());
    }
    return false;
}

}  // namespace

FloatPrecision fastFragmentPrecision(const char* renderer) {
    // glGetString gives null when it fails, for instance without a context; strstr must not see
    // that.
    if (renderer == nullptr) return FloatPrecision::Medium;
    const bool mesaSoftware = std::strstr(renderer, "llvmpipe") != nullptr || std::strstr(renderer, "softpipe") != nullptr;
    return mesaSoftware ? FloatPrecision::High : FloatPrecision::Medium;
}

FloatPrecision fastFragmentPrecision() {
    return fastFragmentPrecision(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

std::string fragmentHeader(FloatPrecision precision) {
    // GLSL ES wants #version before anything else in the source, so this text has to come first.
    return precision == FloatPrecision::High ? "#version 300 es\nprecision highp float;\n"
                                             : "#version 300 es\nprecision mediump float;\n";
}

GLuint buildProgram(const char* vertexSource, const char* fragmentSource, const char* name,
                    std::string* error) {
    // Compiled and linked without asking GL anything in between: each question waits for the
    // compiler (a browser's GL runs in another process), so only the link's outcome is read.
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // The order matters: a stage that failed writes its own error and stops the chain, so the
    // program's log is read only when both stages compiled.
    if (ok != GL_TRUE && compiled(vs, GL_VERTEX_SHADER, name, error) && compiled(fs, GL_FRAGMENT_SHADER, name, error)) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string(name) + " program does not link: " + oneLine(log);
    }
    // Attached shaders are only marked here; GL frees them once the program that holds them is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    return 0;
}

bool noGlError(const char* what, std::string* error) {
    const GLenum glError = glGetError();
    if (glError == GL_NO_ERROR) return true;
    // The code is printed in decimal: GL_INVALID_OPERATION, 0x0502, reads as 1282.
    if (error) *error = std::string(what) + " failed with GL error " + std::to_string(glError);
    return false;
}

}  // namespace wr::gfx
