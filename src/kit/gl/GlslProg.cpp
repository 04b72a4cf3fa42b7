/*
 * Builds a GL program from a vertex source and a fragment source. Each stage compiles into a
 * Shader that deletes itself when it leaves scope. The two are then attached and linked into a
 * Program held by a shared_ptr, and a failed compile or link throws with GL's log folded onto one
 * line. The uniform setters find locations through a cache kept in that Program, so copies of a
 * GlslProg share both the GL program and its cache.
 */
#include "kit/gl/GlslProg.h"

#include <string>
#include <unordered_map>

namespace cinder::gl {

namespace {

// A GL info log on one line: its lines joined with "; ".
std::string oneLine(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == '\0' || log.back() == ' ')) log.pop_back();
    std::string line;
    // Each inner newline becomes "; ": a log of "0:3 error\n0:5 error\n\0" loses its tail and
    // reads "0:3 error; 0:5 error".
    for (char c : log) line += c == '\n' ? std::string("; ") : std::string(1, c);
    return line.empty() ? "(no log)" : line;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL, which oneLine trims. A length of 0 or less
    // leaves the log empty, which shows as "(no log)".
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
    return oneLine(log);
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
    return oneLine(log);
}

// A compiled shader object, deleted when it goes out of scope (a linked program keeps its code).
struct Shader {
    GLuint id;
    Shader(GLenum stage, const char* stageName, const DataSourceRef& source) : id(glCreateShader(stage)) {
        const Buffer& bytes = source->getBuffer();
        const GLchar* text = reinterpret_cast<const GLchar*>(bytes.getData());
        const GLint length = static_cast<GLint>(bytes.getDataSize());
        // The length is passed explicitly, so the source bytes need no terminating NUL.
        glShaderSource(id, 1, &text, &length);
        glCompileShader(id);
        GLint compiled = GL_FALSE;
        glGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            // The log is read before the shader is deleted. The throw leaves the constructor
            // before it finishes, so the destructor never runs and this delete is the only one.
            const std::string log = shaderLog(id);
            glDeleteShader(id);
            throw GlslProgCompileExc(std::string(stageName) + " shader '" + source->getFilePathHint() +
                                     "' failed to compile: " + log);
        }
    }
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader() { glDeleteShader(id); }
};

}  // namespace

struct GlslProg::Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;  // uniform name -> location, -1 for none

    explicit Program(GLuint program) : id(program) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(id); }
};

GlslProg::GlslProg(DataSourceRef vertexShader, DataSourceRef fragmentShader) {
    const Shader vertex(GL_VERTEX_SHADER, "vertex", vertexShader);
    // If the fragment stage throws, the vertex shader already exists and is deleted during
    // unwinding.
    const Shader fragment(GL_FRAGMENT_SHADER, "fragment", fragmentShader);
    // The Program owns the GL program from its creation, so the throw on a failed link deletes it
    // along with both shaders.
    auto program = std::make_shared<Program>(glCreateProgram());
    glAttachShader(program->id, vertex.id);
    glAttachShader(program->id, fragment.id);
    glLinkProgram(program->id);
    GLint linked = GL_FALSE;
    glGetProgramiv(program->id, GL_LINK_STATUS, &linked);
    if (!linked) throw GlslProgLinkExc("shader program failed to link: " + programLog(program->id));
    // Detaching lets the Shader destructors at the end of this constructor free the shaders. While
    // they are attached, GL only marks them for deletion.
    glDetachShader(program->id, vertex.id);
    glDetachShader(program->id, fragment.id);
    program_ = std::move(program);
}

// An empty handle gives 0, so bind on it acts as unbind.
GLuint GlslProg::getHandle() const { return program_ ? program_->id : 0; }

void GlslProg::bind() const { glUseProgram(getHandle()); }

void GlslProg::unbind() { glUseProgram(0); }

GLint GlslProg::getUniformLocation(const std::string& name) const {
    if (!program_) return -1;
    // try_emplace stores -1 first and queries GL only for a name it has not seen. Each name is
    // therefore looked up once per program, and a name the program lacks stays cached as -1.
    auto [entry, isNew] = program_->locations.try_emplace(name, -1);
    if (isNew) entry->second = glGetUniformLocation(program_->id, name.c_str());
    return entry->second;
}

// GL itself ignores location -1, so names the program lacks need no test here.
void GlslProg::uniform(const std::string& name, float value) const {
    glUniform1f(getUniformLocation(name), value);
}

void GlslProg::uniform(const std::string& name, int value) const {
    glUniform1i(getUniformLocation(name), value);
}

void GlslProg::uniform(const std::string& name, const Vec2f& value) const {
    glUniform2f(getUniformLocation(name), value.x, value.y);
}

}  // namespace cinder::gl
