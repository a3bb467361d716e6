// GLSL program building; see gl_program.h.
#include "platform/render/gl/gl_program.h"

#include <vector>

#include "platform/core/log.h"

namespace plat {

namespace {

// Compiles a vertex and a fragment shader from text, links them and caches uniform locations by
// name. Build drops the previous program first and stores the new handle only after a successful
// link, so a failure leaves the object invalid, not on its old program. Compile and InfoLog serve
// Build alone, and Uniform depends on the handle it leaves. The GL context must be current for
// building, looking up new names and destruction.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string out(text.data());
    while (!out.empty() && (out.back() == '\n' || out.back() == '\0')) out.pop_back();
    return out;
}

GLuint Compile(GLenum stage, std::string_view name, std::string_view source,
               std::string_view defines) {
    // The version line must come first; defines go right after it.
    std::string text;
    std::string_view body = source;
    // With "#version 300 es\n" the newline is at 15, so 16 characters go ahead of the defines and
    // the body starts on the next line.
    if (body.starts_with("#version")) {
        const auto eol = body.find('\n');
        text.append(body.substr(0, eol + 1));
        body.remove_prefix(eol + 1);
    } else {
        text.append("#version 300 es\n");
    }
    text.append(defines);
    text.append(body);
    GLuint shader = glCreateShader(stage);
    const char* ptr = text.c_str();
    // A null length array makes GL read up to the terminating zero, which `text` provides.
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        LogError("Shader '" + std::string(name) + "' " +
                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " stage failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program, so the cache must go with it.
    uniforms_.clear();
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string_view defines) {
    Release();
    name_ = name;
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexSource, defines);
    // The fragment stage is skipped once the vertex stage has failed, so a single error is logged
    // and only `vs` can need deleting below.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, name, fragmentSource, defines) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Fixed attribute slots shared by every program and vertex layout.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aColor");
    // Attribute slots take effect at link time, so the bindings above must come before this call.
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        LogError("Shader '" + std::string(name) + "' failed to link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

// Takes the location from the cache or asks GL once. A missing uniform is cached as -1 too, so
// repeated lookups of it stay cheap, while an invalid program returns -1 without caching anything.
GLint GlProgram::Uniform(const char* uniformName) {
    if (!program_) return -1;
    auto it = uniforms_.find(uniformName);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, uniformName);
    uniforms_.emplace(uniformName, location);
    return location;
}

}  // namespace plat
