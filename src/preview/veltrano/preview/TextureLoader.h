#pragma once
// Loading the preview's images from the CamTextures folder into GL textures.
// Runs with the GL context current (the viewport's set-up or a shape
// compile). Problems are shown through the editor's message boxes with the
// loader's fixed texts; none of them ends the program or the set-up: the
// texture is simply absent (name 0) and its surfaces draw untextured.
#include "veltrano/preview/TextureSet.h"

#include <functional>
#include <string>

namespace vt {

struct ShapeTexture {
    unsigned texture = 0;
    bool flipV = false;
};

class TextureLoader {
public:
    // Shows one message box: its text and caption ("TGA File Error", "BMP
    // Unit", "Loading Textures"; "" for the application title).
    using Message = std::function<void(const std::string& text, const std::string& caption)>;
    // folder: the CamTextures folder, ending with a separator.
    TextureLoader(Message message, std::string folder);

    const std::string& folder() const { return folder_; }

    // A TGA file into a mipmapped RGBA texture; false (texture unchanged)
    // after a message with the caption "TGA File Error".
    bool loadTga(const std::string& path, unsigned& texture);
    // The tread BMP into an RGB texture; 0 after its messages when the file
    // is missing or unusable ("Error opening ...", "Unable to load ...").
    unsigned loadBmp(const std::string& path);
    // The fixed set, in its load order. A missing shadow file gives one
    // message and no textures at all.
    TextureSet loadTextureSet();
    // The texture for a carshape's texture name: "<base>.tga", or its "hi_"
    // variant when that exists; flipped when the file ends in a TGA 2.0
    // footer. Texture 0 when there is no file.
    ShapeTexture loadShapeTexture(const std::string& textureName);
    // Whether "<base>.tga" exists (the "hi_" variant is not considered): the
    // plain shapes' colour rule.
    bool baseTextureExists(const std::string& textureName) const;

private:
    Message message_;
    std::string folder_;
};

// The texture name with its last three characters replaced by "tga".
std::string tgaFileName(const std::string& textureName);

} // namespace vt
