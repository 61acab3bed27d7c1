// Page "Details" (its tab is never shown): the detail levels of each camera.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>

namespace vt {

QWidget* buildDetailsPage(PageBuilder& pb) {
    auto* page = new QWidget;
    auto* g = pb.group(page, "Camera Details", 4, 2, 320, 300);
    pb.label(g, "Car Details", 84, 12, 100, 13);
    pb.label(g, "Wheels Details", 190, 12, 100, 13);
    const char* subs[4] = {"Rear", "Front", "Rear", "Front"};
    const int xs[4] = {84, 136, 190, 242};
    for (int k = 0; k < 4; ++k) pb.label(g, subs[k], xs[k], 25, 48, 13);
    struct Row { const char* label; int base; };
    // The rows follow the Cameras page order: cockpit (base 105), T-cam (106), cameras 1 to 9
    // (bases 2 to 10), then camera 10 with base 1.
    const Row rows[] = {{"Cockpit", 105},  {"T-Cam", 106},   {"Camera 1", 2}, {"Camera 2", 3},
                        {"Camera 3", 4},   {"Camera 4", 5},  {"Camera 5", 6}, {"Camera 6", 7},
                        {"Camera 7", 8},   {"Camera 8", 9},  {"Camera 9", 10}, {"Camera 10", 1}};
    int y = 40;
    for (auto& r : rows) {
        pb.label(g, r.label, 8, y, 72, kFieldHeight, Qt::AlignLeft);
        for (int k = 0; k < 4; ++k)
            pb.field(g, key("LMDEdit", r.base + 60 + 10 * k), xs[k], y, 48, kFieldHeight, detailFieldEvents(), true);
        y += kRowPitch + 1;
    }
    // The group's height follows the twelve rows instead of the 300 it was created with.
    g->resize(g->width(), y + 6);
    return page;
}

} // namespace vt
