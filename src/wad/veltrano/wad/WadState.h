#pragma once
// The car archive's part of the editor state, kept in ed.ext<WadState>():
// the directory read last, the missing textures, and the wheel points. The
// window, the preview and the CLI read it from there.
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadArchive.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

class Editor;

struct WadState {
    WadArchive archive;
    // MissingTextureList: "texture;carshape" entries in the order found.
    std::vector<std::string> missingTextures;
    // The list the missing-textures window shows: a copy taken when it opens,
    // sorted.
    std::vector<std::string> missingTexturesShown;
    TyreTable tyres;
    // The collision mesh's data offset in the archive, when one was found.
    std::optional<std::int32_t> collisionMeshOffset;
};

WadState& wadState(Editor& ed);

} // namespace vt
