// Page "Images": the selected team's driver and grid-car pictures, and the
// image swaps.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QPushButton>

namespace vt {

QWidget* buildImagesPage(PageBuilder& pb) {
    auto* page = new QWidget;
    auto* g = pb.group(page, "Team Images", 4, 2, 320, 236);
    for (int t = 0; t < 11; ++t) pb.panel(g, key("Panel", 115 + t), 6, 18 + 19 * t, 70, 17, "Panel115Click", true);
    pb.label(g, "First Driver", 94, 14, 97, 14);
    pb.picture(g, "ImageD1", 94, 28, 97, 97);
    pb.label(g, "Second Driver", 206, 14, 97, 14);
    pb.picture(g, "ImageD2", 206, 28, 97, 97);
    // The driver-name boxes: borderless, on the face colour.
    auto memo = [&](const char* key, int x, Qt::Alignment align) {
        auto* m = pb.panel(g, key, x, 128, 97, 30);
        m->setAlignment(align | Qt::AlignTop);
        m->setWordWrap(true);
    };
    memo("Memo1", 94, Qt::AlignLeft);
    memo("Memo2", 206, Qt::AlignRight);
    pb.label(g, "Grid Car", 98, 164, 200, 14);
    pb.picture(g, "ImageC", 98, 178, 200, 49);

    auto* swap = pb.group(page, "Swap Images Operations", 4, 242, 320, 74);
    pb.combo(swap, "LMDImage1", 8, 18, 112, 20);
    pb.button(swap, "LMDButton11", "Apply", "LMDButton11Click", 126, 18, 66, 20);
    pb.combo(swap, "LMDImage2", 198, 18, 112, 20);
    pb.combo(swap, "SwapD1", 8, 46, 112, 20, 22);
    pb.button(swap, "LMDButton12", "Apply", "LMDButton12Click", 126, 46, 66, 20);
    pb.combo(swap, "SwapD2", 198, 46, 112, 20, 22);
    return page;
}

} // namespace vt
