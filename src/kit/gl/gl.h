// Render-state and matrix helpers over the fixed-function OpenGL pipeline, and the drawing of
// textures and meshes. All need the GL context current.
#pragma once

#include <epoxy/gl.h>

#include "kit/Camera.h"
#include "kit/Color.h"
#include "kit/Rect.h"
#include "kit/TriMesh.h"
#include "kit/Vector.h"
#include "kit/gl/Texture.h"

namespace cinder::gl {

// glPolygonMode(GL_FRONT_AND_BACK, GL_LINE), or GL_FILL.
void enableWireframe();
void disableWireframe();

// Swap interval 1 (or 0). Where the driver cannot change it, drawing goes on unpaced and
// verticalSyncRefused says so, which the application loop reads to pace itself.
void enableVerticalSync(bool enable = true);
// Whether the latest enableVerticalSync(true) was refused by the driver; false before any, and
// after one that was granted or after enableVerticalSync(false).
bool verticalSyncRefused();

// GL_BLEND on with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), or (GL_ONE, GL_ONE_MINUS_SRC_ALPHA)
// for premultiplied colours; GL_BLEND off.
void enableAlphaBlending(bool premultiplied = false);
void disableAlphaBlending();

// GL_DEPTH_TEST on (or off); glDepthMask(GL_TRUE) (or GL_FALSE).
void enableDepthRead(bool enable = true);
void disableDepthRead();
void enableDepthWrite(bool enable = true);
void disableDepthWrite();

// glClearColor(color), then glClear of the colour buffer, and of the depth buffer (with depth
// writes switched on first) when asked.
void clear(const ColorA& color, bool clearDepthBuffer = true);

// Push (pop) both the GL_PROJECTION and the GL_MODELVIEW stack; GL_MODELVIEW is current after.
void pushMatrices();
void popMatrices();

// glViewport(x1, y1, width, height).
void setViewport(const Area& area);

// GL_PROJECTION := the camera's projection, GL_MODELVIEW := its model-view; GL_MODELVIEW is
// current after.
void setMatrices(const Camera& camera);
// GL_PROJECTION := glOrtho(0, width, height, 0, -1, 1) (origin at the top left, y downward) or
// glOrtho(0, width, 0, height, -1, 1); GL_MODELVIEW := identity and current after.
void setMatricesWindow(int width, int height, bool originUpperLeft = true);

// Multiply the current matrix.
void translate(const Vec3f& offset);
void translate(const Vec2f& offset);
void rotate(const Quatf& rotation);
void scale(const Vec3f& factors);

// The whole texture stretched over `rect`, its top row at rect.y1, tinted by the current
// colour (GL_MODULATE). GL_TEXTURE_2D is on only during the call. An empty texture draws
// nothing.
void draw(const Texture& texture, const Rectf& rect);
// The texture at its own pixel size with its top-left corner at `position`.
void draw(const Texture& texture, const Vec2f& position);
// The mesh's triangles in the current colour, with its normals and texture coordinates where
// it has them (client vertex arrays, switched off again after).
void draw(const TriMesh& mesh);

}  // namespace cinder::gl
