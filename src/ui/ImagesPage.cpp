// Page "Images": the selected team's driver and grid-car pictures, and the
// image swaps.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QPushButton>

namespace vt {

QWidget* buildImagesPage(PageBuilder& pb) {
    auto* page = new QWidget;
    auto* g = pb.group(page, "Team Images", 4, 2, 320, 248);
    for (int t = 0; t < 11; ++t) pb.panel(g, key("Panel", 115 + t), 6, 18 + 19 * t, 70, 17, "Panel115Click", true);
    pb.label(g, "First Driver", 94, 14, 97, 14);
    pb.picture(g, "ImageD1", 94, 28, 97, 97);
    // What keeps a picture from showing ("Unknown Img size", a missing file),
    // written over its frame.
    auto note = [&](const char* key, int x, int y, int w, int h) {
        auto* n = pb.panel(g, key, x, y, w, h);
        n->setWordWrap(true);
        n->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    note("Panel126", 96, 30, 93, 93);
    pb.label(g, "Second Driver", 206, 14, 97, 14);
    pb.picture(g, "ImageD2", 206, 28, 97, 97);
    note("Panel127", 208, 30, 93, 93);
    // The driver-name boxes: borderless, on the face colour.
    auto memo = [&](const char* key, int x, Qt::Alignment align) {
        auto* m = pb.panel(g, key, x, 128, 97, 44);
        m->setAlignment(align | Qt::AlignTop);
        m->setWordWrap(true);
    };
    memo("Memo1", 94, Qt::AlignLeft);
    memo("Memo2", 206, Qt::AlignRight);
    pb.label(g, "Grid Car", 98, 174, 200, 14);
    pb.picture(g, "ImageC", 98, 188, 200, 49);
    note("Panel128", 100, 190, 196, 45);

    auto* swap = pb.group(page, "Swap Images Operations", 4, 254, 320, 76);
    pb.combo(swap, "LMDImage1", 6, 20, 128, 20);
    pb.button(swap, "LMDButton11", "Apply", "LMDButton11Click", 136, 20, 46, 20);
    pb.combo(swap, "LMDImage2", 184, 20, 130, 20);
    pb.combo(swap, "SwapD1", 6, 48, 128, 20, 22);
    pb.button(swap, "LMDButton12", "Apply", "LMDButton12Click", 136, 48, 46, 20);
    pb.combo(swap, "SwapD2", 184, 48, 130, 20, 22);
    return page;
}

} // namespace vt
