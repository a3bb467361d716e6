#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once. Compile and link
// failures are logged with the driver's log and the offending stage; the program then reads
// as invalid and draws with it are skipped, so a bad shader never stops the game.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/gl/gl.h"

namespace plat {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` are lines put after the version line ("#define TRANSPARENT 1\n").
    // Returns false (and logs an error naming `name`) on failure.
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    GLuint handle() const { return program_; }
    const std::string& name() const { return name_; }

    // -1 when the program has no such active uniform.
    GLint Uniform(const char* uniformName);

private:
    void Release();
    GLuint program_ = 0;
    std::string name_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace plat
