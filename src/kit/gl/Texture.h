// A 2-D OpenGL texture as a shared handle: copies refer to the same GL texture, which is
// deleted with the last copy. Needs the GL context current when made and when released.
#pragma once

#include <memory>

#include <epoxy/gl.h>

#include "kit/ImageIo.h"
#include "kit/Surface.h"

namespace cinder::gl {

class Texture {
public:
    struct Format {
        Format() {}
        GLenum target = GL_TEXTURE_2D;
        GLint wrapS = GL_CLAMP_TO_EDGE, wrapT = GL_CLAMP_TO_EDGE;
        GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
        bool mipmapping = false;
        // GL internal format; 0 picks it from the image (GL_RGBA for RGBA pixels).
        GLint internalFormat = 0;
    };

    Texture() = default;  // empty handle
    // Uploads the image, top row first, so that texture coordinate t = 0 is the image's top.
    // A 0 x 0 image gives an empty handle. Leaves no texture bound to the target.
    explicit Texture(const Surface& surface, const Format& format = Format());
    explicit Texture(ImageSourceRef image, const Format& format = Format());

    explicit operator bool() const { return static_cast<bool>(texture_); }

    int getWidth() const;  // pixels; 0 for an empty handle
    int getHeight() const;
    GLuint getId() const;  // 0 for an empty handle
    GLenum getTarget() const;

    // Binds the texture to its target on the active texture unit (or unbinds it).
    void bind() const;
    void unbind() const;

private:
    struct Name;
    std::shared_ptr<const Name> texture_;
};

}  // namespace cinder::gl
