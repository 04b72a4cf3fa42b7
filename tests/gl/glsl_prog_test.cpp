/*
 * Builds gl::GlslProg programs from a vertex and a fragment source, sets uniforms by name, returns
 * to the fixed-function pipeline, and checks the exceptions for failed compiles and links. Inline
 * shader text is wrapped as a DataSource with a file-name hint, and that hint shows up in compile
 * errors. The pass-through vertex shader comes from the game's resource table. Every check runs
 * inside gltest::drawFrame so that a GL context is current.
 */
#include <string>

#include <gtest/gtest.h>

#include "GlWindow.h"
#include "game/ResourceTable.h"
#include "kit/gl/GlslProg.h"
#include "kit/gl/gl.h"

namespace {

namespace gl = cinder::gl;

// Copies the text's bytes into a Buffer. The hint names the source, and compile errors quote it.
cinder::DataSourceRef shaderText(const std::string& text, const std::string& hint) {
    return cinder::DataSourceBuffer::create(
        cinder::Buffer(std::vector<std::uint8_t>(text.begin(), text.end())), hint);
}

cinder::DataSourceRef passthroughVertex() {
    return orv::loadResource(orv::resources::passThroughVertexShader);
}

// Covers the whole 160 x 120 window once window matrices are set.
void fillWindow() {
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, 120);
    glVertex2f(160, 120);
    glVertex2f(160, 0);
    glEnd();
}

// With on == 1, the shader outputs (1, 0.5, 0.25), read back as about (255, 128, 64). After
// unbind, the fixed-function green strip over x 100..160 must replace it, which shows the program
// is really unbound. Setting the absent uniform must be ignored without a GL error.
TEST(GlslProg, UniformsReachTheProgramByNameAndUnknownNamesAreIgnored) {
    const cinder::Surface frame = gltest::drawFrame([] {
        const gl::GlslProg program(
            passthroughVertex(),
            shaderText("#version 120\nuniform vec2 rg;\nuniform float b;\nuniform int on;\n"
                       "void main() { gl_FragColor = on == 1 ? vec4(rg, b, 1.0) : vec4(0.0); }\n",
                       "uniforms.frag"));
        gl::setMatricesWindow(160, 120);
        gl::clear(cinder::ColorA(0, 0, 0, 1));
        program.bind();
        program.uniform("rg", cinder::Vec2f(1.0f, 0.5f));
        program.uniform("b", 0.25f);
        program.uniform("on", 1);
        program.uniform("absent", 3.0f);
        fillWindow();
        gl::GlslProg::unbind();
        glColor4f(0, 1, 0, 1);  // the fixed-function pipeline again
        glBegin(GL_QUADS);
        glVertex2f(100, 0);
        glVertex2f(100, 120);
        glVertex2f(160, 120);
        glVertex2f(160, 0);
        glEnd();
        // A name the program does not have resolves to -1.
        EXPECT_EQ(program.getUniformLocation("absent"), -1);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    });
    EXPECT_TRUE(gltest::nearRgb(frame.getPixel(50, 60), {255, 128, 64}));
    EXPECT_TRUE(gltest::nearRgb(frame.getPixel(130, 60), {0, 255, 0}));
}

TEST(GlslProg, TheGamesStripeProgramBuilds) {
    gltest::drawFrame([] {
        const gl::GlslProg program(
            passthroughVertex(), orv::loadResource(orv::resources::floorStripesShader));
        // A successfully built program converts to true.
        EXPECT_TRUE(program);
        program.bind();
        program.uniform("resolution", cinder::Vec2f(1280, 720));
        program.uniform("timer", 1.5f);
        program.uniform("resolutionScale", 1.0f);  // declared but unused: optimised away
        gl::GlslProg::unbind();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    });
}

// The first case leaves out a semicolon in the fragment shader, and the second assigns a float to
// gl_Position. Both must throw compile exceptions that name the stage and the hint, carry the
// log's "error" and fit on one line. The third case compiles but has no main, so only linking
// fails, and the message must mention "link".
TEST(GlslProg, BrokenStagesThrowWithTheStageAndTheLog) {
    const std::string goodFragment = "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    const struct {
        const char* name;
        std::string vertex, fragment;
        bool compileError;
        const char* inMessage;
    } cases[] = {
        {"fragment syntax", "", "#version 120\nvoid main() { gl_FragColor = vec4(1.0) }\n", true,
         "fragment shader 'broken.frag'"},
        {"vertex type", "#version 120\nvoid main() { gl_Position = 1.0; }\n", goodFragment, true,
         "vertex shader 'broken.vert'"},
        {"no main to link", "", "#version 120\nvoid helper() { gl_FragColor = vec4(1.0); }\n", false, "link"},
    };
    for (const auto& c : cases) {
        gltest::drawFrame([&] {
            // An empty vertex text means the case uses the working pass-through shader, so only
            // the fragment stage can fail.
            const cinder::DataSourceRef vertex =
                c.vertex.empty() ? passthroughVertex() : shaderText(c.vertex, "broken.vert");
            try {
                gl::GlslProg program(vertex, shaderText(c.fragment, "broken.frag"));
                // Reached only when construction did not throw.
                ADD_FAILURE() << c.name << ": no exception";
            } catch (const gl::GlslProgCompileExc& e) {
                EXPECT_TRUE(c.compileError) << c.name << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("error"), std::string::npos)
                    << e.what();  // the compiler's log
                EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
            } catch (const gl::GlslProgLinkExc& e) {
                EXPECT_FALSE(c.compileError) << c.name << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
            }
        });
    }
}

}  // namespace
