/*
 * Reads texture files from one folder and turns them into OpenGL texture names, reporting each
 * problem through the message callback with a caption instead of throwing. loadTextureSet checks
 * the shadow file first and then loads the fixed scene textures. loadShapeTexture prefers a "hi_"
 * variant of a shape's texture over the plain file. TGA files go through decodeTga and become
 * mipmapped RGBA textures; the tread BMP goes through decodeBmp and becomes a single-level RGB
 * texture. All GL calls need a current context on the calling thread.
 */
#include "veltrano/preview/TextureLoader.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/preview/BmpImage.h"
#include "veltrano/preview/TgaImage.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace vt {

// Swaps the last three characters for "tga", so "body.bmp" becomes "body.tga"; a name shorter than
// three characters just gets "tga" appended, so "ab" becomes "abtga".
std::string tgaFileName(const std::string& textureName) {
    if (textureName.size() < 3) return textureName + "tga";
    return textureName.substr(0, textureName.size() - 3) + "tga";
}

TextureLoader::TextureLoader(Message message, std::string folder)
    : message_(std::move(message)), folder_(std::move(folder)) {}

// On a read or decode failure this shows one message, returns false and leaves texture untouched;
// on success it overwrites texture with the new GL name.
bool TextureLoader::loadTga(const std::string& path, unsigned& texture) {
    Bytes file;
    try {
        file = readFile(path);
    } catch (const Error& e) {
        message_(e.what(), "TGA File Error"); // names the file and the system's reason
        return false;
    }
    TgaResult r = decodeTga(file, path);
    if (!r.ok) {
        message_(r.message, "TGA File Error");
        return false;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL_MODULATE multiplies the texture colour by the current vertex colour, so lighting and
    // glColor still tint these textures.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // gluBuild2DMipmaps scales the image to power-of-two sizes when needed and builds every mip
    // level. The RGBA rows are whole multiples of four bytes, so an unpack alignment of 4 adds no
    // padding.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, r.image.width, r.image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      r.image.rgba.data());
    texture = name;
    return true;
}

// Returns 0 as "no texture" after any failure. The checks run in this order: the path is something
// other than a file, the file is missing, then reading and decoding. The decoder's own messages
// are shown whether or not it produced an image.
unsigned TextureLoader::loadBmp(const std::string& path) {
    BmpResult r;
    if (std::string refusal = notAFileMessage(path); !refusal.empty()) {
        message_(refusal, "BMP Unit");
    } else if (!fileExists(path)) {
        message_("Error opening \"" + path, "BMP Unit");
    } else {
        try {
            Bytes file = readFile(path);
            r = decodeBmp(file, path);
            for (const auto& m : r.messages) message_(m, "BMP Unit");
        } catch (const Error&) {
            message_("Error opening \"" + path, "BMP Unit");
        }
    }
    if (!r.ok) {
        // The tread then draws untextured; the program goes on.
        message_("Unable to load " + path, "Loading Textures");
        return 0;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // With only one level, the default mipmapping minification filter would leave the texture
    // incomplete, so GL_LINEAR is set here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Rows of three-byte pixels need not end on four-byte boundaries, so alignment 1 is used for
    // the upload and 4, the GL default, is restored afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, r.image.width, r.image.height, 0, GL_RGB, GL_UNSIGNED_BYTE, r.image.rgb.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return name;
}

TextureSet TextureLoader::loadTextureSet() {
    TextureSet set;
    // Something else standing under the shadow's name is refused by its load.
    const std::string shadow = folder_ + "Ormo-Shadow.tga";
    // The folder counts as missing only when nothing at all stands at the shadow's path. In that
    // case every field of the set keeps its default value.
    if (!fileExists(shadow) && notAFileMessage(shadow).empty()) {
        message_("Sorry but CamTextures folder is missing\nNo Textures will be loaded.", "");
        return set;
    }
    loadTga(folder_ + "Ormo-Shadow.tga", set.shadowTexture);
    loadTga(folder_ + "Ormo-Arm.tga", set.armTexture);
    loadTga(folder_ + "Ormo-Glove.tga", set.gloveTexture);
    loadTga(folder_ + "stwheel.tga", set.steeringWheelTexture);
    loadTga(folder_ + "COCKPIT_DAMAGE.tga", set.cockpitDamageTexture);
    // brandTextures is indexed 0 Bridgestone, 1 Michelin, 2 McLaren, whatever the load order.
    loadTga(folder_ + "wheel_michelin_0.tga", set.brandTextures[1]);
    loadTga(folder_ + "wheel_mclaren_0.tga", set.brandTextures[2]);
    loadTga(folder_ + "wheel_bridgestone_0.tga", set.brandTextures[0]);
    set.treadTexture = loadBmp(folder_ + "Ormo-Tread.bmp");
    loadTga(folder_ + "new_steering_wheel_displays.tga", set.dashTexture);
    return set;
}

ShapeTexture TextureLoader::loadShapeTexture(const std::string& textureName) {
    ShapeTexture out;
    // For example, "seat.bmp" tries folder + "hi_seat.tga" first and then folder + "seat.tga".
    const std::string base = tgaFileName(textureName);
    std::string path = folder_ + "hi_" + base;
    if (!fileExists(path)) path = folder_ + base;
    if (!fileExists(path)) return out;
    try {
        const auto size = fileSize(path);
        // A TGA 2.0 file ends with '.' and a zero byte, and such files are drawn with v flipped.
        // The size check keeps the read offset from going below zero.
        if (size >= 2) out.flipV = hasTga2Footer(readAt(path, size - 2, 2));
    } catch (const Error&) {
        return out; // unreadable: drawn untextured, like a missing file
    }
    // If this load fails, texture keeps its default value, but flipV may already be set.
    loadTga(path, out.texture);
    return out;
}

bool TextureLoader::baseTextureExists(const std::string& textureName) const {
    // Only the plain name is checked here; a "hi_" variant alone does not count.
    return fileExists(folder_ + tgaFileName(textureName));
}

} // namespace vt
