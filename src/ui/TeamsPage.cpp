// Page "Teams": arm and rim colours, tyre brands, names, power, failures
// and gears.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QPushButton>

namespace vt {

// The page is created without a parent, so the caller must take ownership of the returned widget.
QWidget* buildTeamsPage(PageBuilder& pb) {
    auto* page = new QWidget;
    const int fh = 15, pitch = 16;

    // Colors and Tyres.
    auto* colours = pb.group(page, "Colors and Tyres", 4, 2, 326, 250);
    const int acX = 76, rcX = 156, brandX = 236;
    pb.label(colours, "Arm Colors", acX, 14, 76, 13);
    pb.label(colours, "Rim Colors", rcX, 14, 76, 13);
    pb.label(colours, "Brand Types", brandX, 14, 88, 13);
    // Each colour column has two cars 38 px apart, matching the swatch offsets below (+1 and +39).
    for (int c = 0; c < 2; ++c) {
        pb.label(colours, c == 0 ? "Car 1" : "Car 2", acX + 38 * c, 26, 36, 13);
        pb.label(colours, c == 0 ? "Car 1" : "Car 2", rcX + 38 * c, 26, 36, 13);
    }
    int y = 40;
    for (int t = 0; t < 11; ++t) {
        // Team captions use keys Panel46 to Panel56, and all of them run the same Panel115Click
        // handler.
        pb.panel(colours, key("Panel", 46 + t), 6, y, 66, fh, "Panel115Click", true);
        // Car 1 colours use indices 0 to 10, and car 2 colours use 20 to 30 (t + 20).
        pb.swatch(colours, key("PanelAC", t), acX + 1, y, 34, fh);
        pb.swatch(colours, key("PanelAC", t + 20), acX + 39, y, 34, fh);
        pb.swatch(colours, key("PanelRC", t), rcX + 1, y, 34, fh);
        pb.swatch(colours, key("PanelRC", t + 20), rcX + 39, y, 34, fh);
        // Wide enough for "Bridgestone".
        auto* brand = pb.panel(colours, key("PanelTT", 21 + t), brandX, y, 72, fh);
        brand->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // UpDown1 to UpDown11 sit just right of each brand panel and all run ChangeType.
        pb.updown(colours, key("UpDown", 1 + t), "ChangeType", brandX + 72, y, 13, fh);
        y += pitch;
    }
    y += 3;
    pb.button(colours, "LMDButton2", "Default Arms", "DefaultArmButton", 10, y, 96, 20);
    pb.button(colours, "LMDButton3", "Default Rims", "DefaultRimButton", 112, y, 96, 20);
    pb.button(colours, "LMDButton1", "Default Brands", "DefaultBrands", 214, y, 96, 20);
    // The group shrinks to fit its contents: rows end at 40 + 11·16 = 216, the buttons sit at 219,
    // and the height becomes 245.
    colours->resize(colours->width(), y + 26);

    // Team Datas: one row per team, no label column of its own.
    int gy = colours->y() + colours->height() + 2;
    // The 250 px height is provisional; the group is resized after its rows are laid out.
    auto* data = pb.group(page, "Team Datas", 4, gy, 326, 250);
    struct Col { const char* head; const char* sub; const char* family; int x, w, maxLen; bool right; };
    const Col cols[] = {
        {"Team Names", "", "LMDTN", 6, 76, 13, false},   {"Engine Names", "", "LMDEN", 84, 76, 13, false},
        {"Power(BHP)", "Qual.", "LMDPQ", 162, 34, 32, true}, {"", "Race", "LMDPR", 198, 34, 32, true},
        {"Failure", "%", "LMDFA", 234, 40, 32, true}, // five digits
    };
    for (auto& c : cols) {
        // The Power(BHP) heading is widened to 70 + 8 = 78 px so it spans both the Qual. and Race
        // columns; the Race entry has an empty head and gets no label.
        if (*c.head) pb.label(data, c.head, c.x - 4, 14, (std::string(c.family) == "LMDPQ" ? 70 : c.w) + 8, 13);
        if (*c.sub) pb.label(data, c.sub, c.x, 26, c.w, 13);
    }
    pb.label(data, "CC", 276, 14, 40, 13);
    pb.label(data, "Gear", 276, 26, 40, 13);
    y = 40;
    for (int t = 0; t < 11; ++t) {
        // Each column's field key is its family plus the team index 0 to 10, and numeric columns
        // are right-aligned.
        for (auto& c : cols) pb.field(data, key(c.family, t), c.x, y, c.w, fh, {}, c.right);
        auto* gears = pb.panel(data, key("PanelCG", t), 278, y, 24, fh);
        gears->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The gear arrows use UpDown12 to UpDown22, continuing the brand arrows' numbering, and
        // all share UpDown12Click.
        pb.updown(data, key("UpDown", 12 + t), "UpDown12Click", 302, y, 13, fh);
        y += pitch;
    }
    y += 3;
    pb.button(data, "LMDButton4", "Default Names", "DefaultTName", 10, y, 96, 20);
    pb.button(data, "LMDButton8", "Default Datas", "DefaultTData", 214, y, 96, 20);
    data->resize(data->width(), y + 26);
    return page;
}

} // namespace vt
