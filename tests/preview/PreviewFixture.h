#pragma once
// A whole editor on the demo installation (game files and car archive made
// by this program in a temporary folder), with the preview rendered in the
// headless context (no display server, no application object); and the
// application object the tests of the window control need.
#include "ScriptedEditor.h"
#include "TempDir.h"

#include "veltrano/core/Selection.h"
#include "veltrano/core/StoreKeys.h"
#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/Module.h"
#include "veltrano/preview/OffscreenView.h"
#include "veltrano/preview/Scene.h"
#include "veltrano/preview/TGLControl.h"
#include "veltrano/wad/DemoCarsWad.h"
#include "veltrano/wad/Module.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadState.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace vt::test {

// The application object, made once for the whole test program.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "test_preview";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        TGLControl::installDefaultFormat();
        // Kept to the end of the process: GL and window-system objects of
        // the tests may still be released after the test functions.
        new QApplication(argc, argv);
    }
}

inline std::string builtTextures() { return std::string(VELTRANO_BINARY_DIR) + "/app/CamTextures/"; }

inline std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The editor on the demo installation, after Import All.
struct DemoGame : ScriptedEditor {
    explicit DemoGame(bool withArchive = true) {
        writeDemoGameFiles(dir.str(), 'A');
        if (withArchive) writeDemoCarsWad(dir.str(), false);
        registerGamefiles(ed);
        registerWad(ed);
        useGameForThisRun(ed, dir.str());
        ed.runCommand("Import");
        if (withArchive) fillArchiveState();
    }

    // Import All fills the archive state once the archive's steps are bound;
    // until then the fixture reads the directory and the selectors itself.
    void fillArchiveState() {
        auto& w = wadState(ed);
        if (!w.archive.empty()) return;
        w.archive = readWadDirectory(dir.file("cars.wad"));
        w.tyres = defaultTyreTable();
        for (int t = 0; t < 11; ++t) {
            const std::string k = key("lmdSlot", t);
            ed.store.setItems(k, w.archive.carshapeNames);
            for (std::size_t i = 0; i < w.archive.carshapeNames.size(); ++i)
                if (lower(w.archive.carshapeNames[i]) == lower(kTeamOrderNames[std::size_t(t)]))
                    ed.store.setIndex(k, int(i), false);
        }
        carRefresh(ed, 0);
    }

    void selectCamera(int number) {
        ed.state.SelectedCamera.key = "LMDEdit" + std::to_string(number);
        ed.state.SelectedCamera.number = number;
    }

    TempDir dir;
};

// The demo editor with its preview drawn headless.
struct DemoPreview : DemoGame {
    explicit DemoPreview(int width = 426, int height = 319, bool withArchive = true) : DemoGame(withArchive) {
        view = std::make_unique<OffscreenView>(ed, width, height);
        EXPECT_TRUE(view->valid()) << view->failure();
        view->scene().setTextureFolder(builtTextures());
        view->scene().message = [this](const std::string& t, const std::string& c) { dialogs.showMessage(t, c, MessageIcon::Warning); };
        // The set-up selects the cockpit camera and team 0, as the viewport's
        // creation does; tests choose their cameras after it.
        view->setUp();
    }

    // The frame's pixels; also saved as <name>.png into the folder named by
    // VELTRANO_SCREENSHOTS, when set, for looking at them.
    QImage render(const char* name = nullptr) {
        view->frame();
        QImage img = view->image();
        if (const char* folder = std::getenv("VELTRANO_SCREENSHOTS"); folder && name)
            img.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
        return img;
    }

    std::unique_ptr<OffscreenView> view;
};

// The scene's sky colour as a pixel (GL rounds each channel to 8 bits).
inline QRgb skyPixel() {
    auto channel = [](float v) { return int(std::lround(v * 255.0f)); };
    return qRgb(channel(kSkyColour[0]), channel(kSkyColour[1]), channel(kSkyColour[2]));
}

// Colour distance in 0..255 units (largest channel difference).
inline int colourDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels that differ between two images of the same size.
inline int differingPixels(const QImage& a, const QImage& b, int tolerance = 8) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (colourDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance) ++n;
    return n;
}

} // namespace vt::test
