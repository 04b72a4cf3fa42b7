/*
 * Exercises the drawing helpers in the gl namespace. Each test renders inside gltest::drawFrame,
 * then reads pixels back from the returned Surface. The helpers below reproduce the game's frame
 * setup: window matrices, a black clear and culled back faces. They also build a four-colour test
 * image and fill quads in immediate mode. Expected colours are checked with nearRgb, because
 * values such as 64 or 191 come from rounded blending.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/type_ptr.hpp>

#include "GlWindow.h"
#include "game/PlayerCam.h"
#include "kit/gl/gl.h"

namespace {

namespace gl = cinder::gl;
using cinder::ColorA;
using cinder::Rectf;
using cinder::Surface;
using cinder::Vec2f;
using cinder::Vec3f;
using gltest::nearRgb;
using Rgb = std::array<std::uint8_t, 3>;

// Eight-bit RGB triples in the same channel order that getPixel reads back.
const Rgb black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// A size x size image in four quadrants: red top left, green top right, blue bottom left,
// white bottom right.
Surface quadrants(int size) {
    Surface image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Splits at size / 2; for size 8, x and y 0..3 are the top-left red quarter. Rows
            // count downward, so a small y is the top of the image.
            const Rgb& colour = y < size / 2 ? (x < size / 2 ? red : green) : (x < size / 2 ? blue : white);
            // Four bytes per pixel, with the alpha at offset 3. The row start comes from
            // getRowBytes, so any row padding is skipped rather than assumed away.
            std::uint8_t* pixel = image.getData() + y * image.getRowBytes() + x * 4;
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
            // Opaque alpha, so the texture's colours reach the frame unchanged when blending is
            // on.
            pixel[3] = 255;
        }
    return image;
}

// Window matrices, black ground, and back faces culled as in the game's frame.
void gameLikeWindowState(int width, int height) {
    // The viewport and matrices match the frame size, so one window unit is one pixel and a probe
    // at (x, y) lands where the test drew.
    gl::setViewport(cinder::Area(0, 0, width, height));
    gl::setMatricesWindow(width, height);
    gl::clear(ColorA(0, 0, 0, 1));
    // With back faces culled, winding decides whether a primitive draws at all; fillRect and
    // textured rectangles must face front to appear.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

// A quad in window coordinates, counter-clockwise on screen.
void fillRect(const Rectf& r) {
    // Visits the corners top-left, bottom-left, bottom-right, top-right in window coordinates.
    // That order is what survives the back-face culling set in gameLikeWindowState.
    glBegin(GL_QUADS);
    glVertex2f(r.x1, r.y1);
    glVertex2f(r.x1, r.y2);
    glVertex2f(r.x2, r.y2);
    glVertex2f(r.x2, r.y1);
    glEnd();
}

// The first draw stretches the 8 x 8 image to 80 x 80, so each quarter spans 40 pixels: (30, 20)
// is red and (90, 80) is white. The second draw is 8 x 8 at (120, 20), with 4-pixel quarters
// ending at 127, so (129, 21) is black. The third draw is tinted red, so red and white stay red
// while green and blue multiply to black.
TEST(GlDraw, TexturesLandUprightInTheirRectangleTintedByTheCurrentColour) {
    // Starts true, so the final check fails unless the lambda really stores the queried state.
    GLboolean textureEnabledAfter = GL_TRUE;
    const Surface frame = gltest::drawFrame([&] {
        gameLikeWindowState(160, 120);
        const gl::Texture texture(quadrants(8));
        // A white current colour leaves texels as they are; the red colour at the third draw
        // multiplies each texel's channels.
        glColor4f(1, 1, 1, 1);
        gl::draw(texture, Rectf(20, 10, 100, 90));
        gl::draw(texture, Vec2f(120, 20));  // 8 x 8 at its own size
        glColor4f(1, 0, 0, 1);
        gl::draw(texture, Rectf(120, 60, 150, 90));
        // Queried inside the frame while its context is current. The check requires gl::draw to
        // leave 2D texturing switched off.
        textureEnabledAfter = glIsEnabled(GL_TEXTURE_2D);
    });
    const struct {
        int x, y;
        Rgb colour;
    } cases[] = {
        {30, 20, red},   {90, 20, green},  {30, 80, blue},   {90, 80, white},
        {10, 50, black}, {60, 95, black},  {121, 21, red},   {126, 21, green},
        {121, 26, blue}, {126, 26, white}, {129, 21, black}, {121, 29, black},
        {125, 65, red},  {145, 65, black}, {125, 85, black}, {145, 85, red},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(nearRgb(frame.getPixel(c.x, c.y), c.colour)) << c.x << ", " << c.y;
    EXPECT_FALSE(textureEnabledAfter);
}

// Blue fills the window first. Straight alpha mixes 0.25 of red with 0.75 of blue, giving about
// (64, 0, 191). Premultiplied mode takes the source as already scaled, so a colour of 0.25 red
// gives the same mix. After disabling, the alpha is ignored and the quad is pure red. (80, 80)
// lies outside every quad.
TEST(GlDraw, AlphaBlendingMixesStraightOrPremultipliedColours) {
    const Surface frame = gltest::drawFrame([] {
        gameLikeWindowState(160, 120);
        glColor4f(0, 0, 1, 1);
        fillRect(Rectf(0, 0, 160, 120));
        // false selects straight alpha, where the source colour is still to be scaled by its
        // alpha.
        gl::enableAlphaBlending(false);
        glColor4f(1, 0, 0, 0.25f);
        fillRect(Rectf(10, 10, 50, 50));
        gl::enableAlphaBlending(true);
        // The red channel is pre-scaled to 0.25 to match alpha 0.25 for premultiplied blending.
        glColor4f(0.25f, 0, 0, 0.25f);
        fillRect(Rectf(60, 10, 100, 50));
        gl::disableAlphaBlending();
        glColor4f(1, 0, 0, 0.25f);
        fillRect(Rectf(110, 10, 150, 50));
    });
    EXPECT_TRUE(nearRgb(frame.getPixel(30, 30), {64, 0, 191}));  // a quarter red over blue
    EXPECT_TRUE(nearRgb(frame.getPixel(80, 30), {64, 0, 191}));
    EXPECT_TRUE(nearRgb(frame.getPixel(130, 30), red));  // unblended
    EXPECT_TRUE(nearRgb(frame.getPixel(80, 80), blue));
}

// Seen from the game's camera, a triangle wound counter-clockwise faces the viewer.
TEST(GlDraw, MeshesThroughTheCameraKeepOnlyTheFacesThatAreNotCulled) {
    // The aspect ratio matches the 160 x 120 frame, so worldToScreen below agrees with what is
    // rendered.
    const cinder::CameraPersp camera = orv::startCamera(160.0f / 120.0f);
    cinder::TriMesh mesh;
    // The two triangles lie in the z = 0 plane and mirror each other across x = 0. Only their
    // vertex order differs.
    for (const Vec3f& corner : {Vec3f(5, -5, 0), Vec3f(15, -5, 0), Vec3f(10, 5, 0),        // CCW, right
                                Vec3f(-15, -5, 0), Vec3f(-10, 5, 0), Vec3f(-5, -5, 0)}) {  // CW, left
        mesh.appendVertex(corner);
        mesh.appendNormal(Vec3f(0, 0, 1));
    }
    mesh.appendTriangle(0, 1, 2);
    mesh.appendTriangle(3, 4, 5);
    // The probe points are the triangle centroids: x = (5 + 15 + 10) / 3 = 10 and y = (-5 - 5 + 5)
    // / 3 = -5/3, mirrored for the left triangle. This keeps each probe well inside its triangle.
    const Vec2f clockwise = camera.worldToScreen(Vec3f(-10, -5.0f / 3, 0), 160, 120);
    const Vec2f counterClockwise = camera.worldToScreen(Vec3f(10, -5.0f / 3, 0), 160, 120);

    const struct {
        GLenum culled;
        Rgb atClockwise, atCounterClockwise;
    } cases[] = {{GL_BACK, black, green}, {GL_FRONT, green, black}};
    for (const auto& c : cases) {
        const Surface frame = gltest::drawFrame([&] {
            // Each case is a separate frame, so the clear and all GL state are set again from
            // scratch.
            gl::clear(ColorA(0, 0, 0, 1));
            gl::setMatrices(camera);
            gl::enableDepthRead();
            glEnable(GL_CULL_FACE);
            glCullFace(c.culled);
            glColor4f(0, 1, 0, 1);
            gl::draw(mesh);
        });
        // Screen coordinates are truncated to the pixel that contains the projected centroid.
        EXPECT_TRUE(nearRgb(frame.getPixel(int(clockwise.x), int(clockwise.y)), c.atClockwise)) << c.culled;
        EXPECT_TRUE(
            nearRgb(frame.getPixel(int(counterClockwise.x), int(counterClockwise.y)), c.atCounterClockwise))
            << c.culled;
    }
}

// Each helper's effect is read back through glGet queries in one context, so any helper that
// leaves the wrong state shows up at once.
TEST(GlDraw, StateHelpersSetTheGlStateTheGameReliesOn) {
    gltest::drawFrame([] {
        GLint polygonMode[2];
        gl::enableWireframe();
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], GL_LINE);
        gl::disableWireframe();
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], GL_FILL);

        gl::enableVerticalSync(true);  // refused under Xvfb; must not matter
        gl::enableDepthRead(true);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        gl::disableDepthRead();
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean depthMask;
        gl::disableDepthWrite();
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        EXPECT_FALSE(depthMask);
        gl::clear(ColorA(0.5f, 0.5f, 0.5f, 1), true);  // switches depth writes back on
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        EXPECT_TRUE(depthMask);

        GLint viewport[4];
        // The Area corners (10, 20)-(110, 70) must become GL's x, y, width, height: 10, 20, 100,
        // 50.
        gl::setViewport(cinder::Area(10, 20, 110, 70));
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{10, 20, 100, 50}));

        cinder::CameraPersp camera;
        camera.lookAt(Vec3f(1, 2, 30), Vec3f(0, 0, 0));
        gl::setMatrices(camera);
        // Pushing, switching to window matrices, translating and popping must restore the camera's
        // projection and model-view exactly. It must also leave the matrix mode at GL_MODELVIEW.
        gl::pushMatrices();
        gl::setMatricesWindow(160, 120);
        gl::translate(Vec2f(3, 4));
        gl::popMatrices();
        GLint mode;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        cinder::Matrix44f projection, modelView;
        // GL writes the matrix straight into the Matrix44f storage, which compares equal only if
        // both use the same column order.
        glGetFloatv(GL_PROJECTION_MATRIX, glm::value_ptr(projection));
        glGetFloatv(GL_MODELVIEW_MATRIX, glm::value_ptr(modelView));
        EXPECT_EQ(projection, camera.getProjectionMatrix());
        EXPECT_EQ(modelView, camera.getModelViewMatrix());
        // Requires that none of the helpers above raised a GL error, including the refused
        // vertical sync.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    });
}

}  // namespace
