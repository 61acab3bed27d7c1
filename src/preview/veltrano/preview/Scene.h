#pragma once
// The preview scene: the owner of the viewport's two events. GLControlSetup
// builds the GL state, the fixed pieces and the helmet once per viewport;
// GLControlRender composes every frame from the store, PreviewState, the
// wheel points and the cockpit floats, recompiling carshapes only on their
// dirty flags. Both run with the GL context current.
//
// Problems met while drawing (a missing archive, an object that cannot be
// read, a texture that cannot be decoded) are passed to `message`, which the
// viewport shows after the frame; a camera key that is not a number keeps the
// last good camera and puts the conversion error into the status line.
#include "veltrano/preview/FixedPieces.h"
#include "veltrano/preview/SceneCamera.h"
#include "veltrano/preview/TextureSet.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vt {

class Editor;

// The sky: the colour every frame is cleared with (red, green, blue in 0..1).
inline constexpr std::array<float, 3> kSkyColour = {0.85f, 0.94f, 1.0f};

class Scene {
public:
    explicit Scene(Editor& ed);

    // Where the CamTextures images are read from. By default the folder
    // beside the program (ProgramFolder, else the executable's folder), or
    // the installed data folder when that one does not exist.
    void setTextureFolder(std::string folder);
    std::string textureFolder() const;

    void GLControlSetup();
    void GLControlRender();

    // Replaces display slot `slot` with the named carshape object; the slot
    // keeps its content when there is no archive or no such object.
    void loadShapeIntoSlot(const std::string& objectName, unsigned slot);

    // Shapes compiled since construction, per slot (for tests and tools).
    int compileCount() const;
    int compileCount(unsigned slot) const;
    const TextureSet& textures() const { return textures_; }
    bool isSetUp() const { return setUp_; }

    // Where problems go; defaults to the editor's message box.
    std::function<void(const std::string& text, const std::string& caption)> message;

    // The wheel points the frame draws (the archive's table).
    TyrePoints tyrePoints() const;

private:
    void recompile();
    void drawCar(int row);

    Editor& ed_;
    std::string folder_;
    unsigned listBase_ = 0;
    TextureSet textures_;
    bool setUp_ = false;
    std::map<unsigned, std::vector<unsigned>> slotTextures_;
    std::map<unsigned, int> compiles_;
    std::vector<TransformStep> lastCamera_;
};

// The object the body slot shows: the cockpit body in the cockpit view,
// otherwise "car_" + carshape name + "_car1_lod_0.gp4".
std::string bodyObjectName(bool cockpitView, const std::string& carshapeName);

} // namespace vt
