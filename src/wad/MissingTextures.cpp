#include "veltrano/wad/CarshapeSlots.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/WadState.h"

#include <algorithm>

namespace vt {

namespace {
// The archive's texture for a texture file name: its extension becomes "tex".
std::string texEntry(const std::string& textureName) {
    std::size_t keep = textureName.size() >= 3 ? textureName.size() - 3 : 0;
    return textureName.substr(0, keep) + "tex";
}
} // namespace

void checkMissingTextures(Editor& ed) {
    WadState& w = wadState(ed);
    w.missingTextures.clear();
    if (!fileFound(ed.carsWadPath())) {
        if (ed.state.LiveUpdates == 1) ed.warn("Sorry but as the cars wad can't be found, car shapes won't be displayed");
        return;
    }
    const WadArchive& a = w.archive;
    auto add = [&](const std::string& entry) {
        // Teams sharing a carshape would list its textures once per team.
        if (std::find(w.missingTextures.begin(), w.missingTextures.end(), entry) == w.missingTextures.end())
            w.missingTextures.push_back(entry);
    };
    for (int t = 0; t < kTeams; ++t) {
        const std::string& n = ed.tables.CarshapeNames[static_cast<std::size_t>(t)];
        auto object = a.findEntry("car_" + n + "_car1_lod_0.gp4");
        if (!object) continue;
        CarshapeHeader h;
        try {
            auto e = a.openEntryAt(*object);
            h = readCarshapeHeader(e.bytes, e.source);
        } catch (const FormatError& e) {
            // A damaged object is not drawn; its textures cannot be listed.
            ed.warn(e.what());
            continue;
        }
        for (const std::string& texture : h.textureNames) {
            std::string tex = texEntry(codePageToUtf8(texture)); // the object names it in the code page
            if (!a.findEntry(tex)) add(tex + ";" + n);
            if (!a.findEntry("hi_" + tex)) add("hi_" + tex + ";" + n);
        }
        if (!a.findEntry("cp_" + n + ".tex")) add("cp_" + n + ".tex;" + n);
    }
    if (ed.state.live() && ed.state.ShowMissingTextures && !w.missingTextures.empty()) {
        missingTexFormShow(ed);
        if (ed.view) ed.view->showWindow("TFormMissingTex");
    }
}

void missingTexFormShow(Editor& ed) {
    WadState& w = wadState(ed);
    w.missingTexturesShown = w.missingTextures;
    std::sort(w.missingTexturesShown.begin(), w.missingTexturesShown.end());
    ed.store.setItems("LMDMissingList", w.missingTexturesShown);
}

} // namespace vt
