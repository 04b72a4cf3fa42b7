/*
 * Implements the render-state, matrix and drawing helpers declared in gl.h as thin calls into
 * fixed-function OpenGL. The only state kept here is one flag recording whether the last
 * vertical-sync request was refused. Every matrix function ends with GL_MODELVIEW current, so
 * later translate, rotate and scale calls change the model-view. The draw functions switch on the
 * texture target or client arrays they need and switch them off again before returning.
 */
#include "kit/gl/gl.h"

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

namespace cinder::gl {

void enableWireframe() { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }

void disableWireframe() { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }

namespace {
// Written only by enableVerticalSync and read only by verticalSyncRefused.
bool swapIntervalRefused = false;
}  // namespace

void enableVerticalSync(bool enable) {
    // Fails where the driver fixes the interval (for example under Xvfb).
    const bool set = SDL_GL_SetSwapInterval(enable ? 1 : 0) == 0;
    // A refusal counts only when sync was asked for. A failed request for interval 0 leaves the
    // flag false.
    swapIntervalRefused = enable && !set;
}

bool verticalSyncRefused() { return swapIntervalRefused; }

void enableAlphaBlending(bool premultiplied) {
    glEnable(GL_BLEND);
    glBlendFunc(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void disableAlphaBlending() { glDisable(GL_BLEND); }

void enableDepthRead(bool enable) {
    if (enable)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void disableDepthRead() { glDisable(GL_DEPTH_TEST); }

void enableDepthWrite(bool enable) { glDepthMask(enable ? GL_TRUE : GL_FALSE); }

void disableDepthWrite() { glDepthMask(GL_FALSE); }

void clear(const ColorA& color, bool clearDepthBuffer) {
    glClearColor(color.r, color.g, color.b, color.a);
    if (clearDepthBuffer) {
        // glClear honours the depth mask, so with depth writes off the depth buffer would keep its
        // old values. The mask stays GL_TRUE after this.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void pushMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void popMatrices() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// glViewport measures y from the window's bottom edge, so y1 is taken as that bottom offset.
void setViewport(const Area& area) { glViewport(area.x1, area.y1, area.getWidth(), area.getHeight()); }

void setMatrices(const Camera& camera) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(camera.getProjectionMatrix()));
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(glm::value_ptr(camera.getModelViewMatrix()));
}

void setMatricesWindow(int width, int height, bool originUpperLeft) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Swapping bottom and top flips y. With height 600, y = 0 maps to the top edge and y = 600 to
    // the bottom.
    if (originUpperLeft)
        glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    else
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void translate(const Vec3f& offset) { glTranslatef(offset.x, offset.y, offset.z); }

void translate(const Vec2f& offset) { glTranslatef(offset.x, offset.y, 0.0f); }

// mat4_cast gives the quaternion's 4x4 rotation. glm stores it column-major, the layout
// glMultMatrixf reads.
void rotate(const Quatf& rotation) { glMultMatrixf(glm::value_ptr(glm::mat4_cast(rotation))); }

void scale(const Vec3f& factors) { glScalef(factors.x, factors.y, factors.z); }

void draw(const Texture& texture, const Rectf& rect) {
    if (!texture) return;
    glEnable(texture.getTarget());
    texture.bind();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Counter-clockwise on screen under window matrices (y downward), so that back-face
    // culling keeps it: top left, bottom left, bottom right, top right.
    glBegin(GL_QUADS);
    // v = 0 sits at rect.y1, so the texture's first row lands at the rectangle's top.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(rect.x1, rect.y1);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(rect.x1, rect.y2);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(rect.x2, rect.y2);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(rect.x2, rect.y1);
    glEnd();
    texture.unbind();
    glDisable(texture.getTarget());
}

void draw(const Texture& texture, const Vec2f& position) {
    // For example, a 64x32 texture at (10, 20) covers (10, 20) to (74, 52).
    draw(texture,
         Rectf(position.x, position.y, position.x + texture.getWidth(), position.y + texture.getHeight()));
}

void draw(const TriMesh& mesh) {
    if (mesh.getNumVertices() == 0 || mesh.getNumIndices() == 0) return;
    // Each array is used only when it holds one entry per vertex. glDrawElements reads one entry
    // for every indexed vertex, so a shorter array is left off.
    const bool withNormals = mesh.getNormals().size() == mesh.getNumVertices();
    const bool withTexCoords = mesh.getTexCoords().size() == mesh.getNumVertices();

    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh.getVertices().data());
    if (withNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, mesh.getNormals().data());
    }
    if (withTexCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.getTexCoords().data());
    }
    // Three indices per triangle: 4 triangles draw 12 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.getNumTriangles() * 3), GL_UNSIGNED_INT,
                   mesh.getIndices().data());
    // Disabling the client states keeps later array draws from reading this mesh's pointers.
    glDisableClientState(GL_VERTEX_ARRAY);
    if (withNormals) glDisableClientState(GL_NORMAL_ARRAY);
    if (withTexCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

}  // namespace cinder::gl
