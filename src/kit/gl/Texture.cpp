/*
 * Creates a GL texture from a surface's RGBA bytes and wraps its name in a shared Name whose
 * destructor deletes it, so copies of a Texture share one GL texture. The Name also records the
 * width, height and target. The accessors answer 0, or GL_TEXTURE_2D, for an empty handle.
 */
#include "kit/gl/Texture.h"

namespace cinder::gl {

struct Texture::Name {
    GLuint id = 0;
    GLenum target = GL_TEXTURE_2D;
    int width = 0, height = 0;  // pixels

    Name() = default;
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name() { glDeleteTextures(1, &id); }
};

Texture::Texture(const Surface& surface, const Format& format) {
    // A surface with no width or no height returns before any GL call, leaving texture_ null: the
    // empty handle.
    if (surface.getWidth() == 0 || surface.getHeight() == 0) return;
    auto name = std::make_shared<Name>();
    name->target = format.target;
    name->width = surface.getWidth();
    name->height = surface.getHeight();

    glGenTextures(1, &name->id);
    glBindTexture(format.target, name->id);
    glTexParameteri(format.target, GL_TEXTURE_WRAP_S, format.wrapS);
    glTexParameteri(format.target, GL_TEXTURE_WRAP_T, format.wrapT);
    glTexParameteri(format.target, GL_TEXTURE_MIN_FILTER, format.minFilter);
    glTexParameteri(format.target, GL_TEXTURE_MAG_FILTER, format.magFilter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA rows are always whole words
    // An internal format of 0 falls back to GL_RGBA8. The pixels are read as four unsigned bytes
    // each.
    glTexImage2D(format.target, 0, format.internalFormat ? format.internalFormat : GL_RGBA8, name->width,
                 name->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, surface.getData());
    // Mipmaps are generated from the level just uploaded, so this call must follow glTexImage2D.
    if (format.mipmapping) glGenerateMipmap(format.target);
    // Unbinding here leaves the target as the header promises, with no texture bound.
    glBindTexture(format.target, 0);
    texture_ = std::move(name);
}

Texture::Texture(ImageSourceRef image, const Format& format) : Texture(image->getSurface(), format) {}

int Texture::getWidth() const { return texture_ ? texture_->width : 0; }

int Texture::getHeight() const { return texture_ ? texture_->height : 0; }

GLuint Texture::getId() const { return texture_ ? texture_->id : 0; }

GLenum Texture::getTarget() const { return texture_ ? texture_->target : GL_TEXTURE_2D; }

void Texture::bind() const { glBindTexture(getTarget(), getId()); }

void Texture::unbind() const { glBindTexture(getTarget(), 0); }

}  // namespace cinder::gl
