// A linked vertex + fragment GLSL program as a shared handle: copies refer to the same GL
// program, deleted with the last copy. Needs the GL context current.
#pragma once

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "kit/DataSource.h"
#include "kit/Exception.h"
#include "kit/Vector.h"

namespace cinder::gl {

// A stage that does not compile; the message names the stage and carries the compiler's log.
class GlslProgCompileExc : public Exception {
public:
    using Exception::Exception;
};

// Stages that do not link; the message carries the linker's log.
class GlslProgLinkExc : public Exception {
public:
    using Exception::Exception;
};

class GlslProg {
public:
    GlslProg() = default;  // empty handle
    // The sources are the data's bytes.
    GlslProg(DataSourceRef vertexShader, DataSourceRef fragmentShader);

    explicit operator bool() const { return static_cast<bool>(program_); }
    GLuint getHandle() const;

    void bind() const;
    // Back to the fixed-function pipeline (glUseProgram(0)).
    static void unbind();

    // Set a uniform of the bound program. A name the program does not have is ignored.
    void uniform(const std::string& name, float value) const;
    void uniform(const std::string& name, int value) const;
    void uniform(const std::string& name, const Vec2f& value) const;

    // The uniform's location, -1 when the program has none of that name.
    GLint getUniformLocation(const std::string& name) const;

private:
    struct Program;
    std::shared_ptr<Program> program_;
};

}  // namespace cinder::gl
