/*
 * Builds the non-modal, fixed-size "Choose Datas to Save" dialog as a grid of check boxes in three
 * groups: cameras, per-team data and global data. Every box goes through the local box helper, so
 * a box appears only when its key exists in the store, and PageBuilder binds it to that key. The
 * per-team rows reuse one column grid that is shared by the header labels and the boxes. The two
 * buttons at the bottom right only name store commands; their work is done by those commands.
 */
#include "veltrano/ui/SaveSelectionDialog.h"

#include "veltrano/core/StoreKeys.h"
#include "veltrano/ui/PageBuilder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace vt {

SaveSelectionDialog::SaveSelectionDialog(StoreBinder& b, QWidget* parent) : QDialog(parent) {
    setObjectName("TFormSave");
    setWindowTitle("Choose Datas to Save");
    setModal(false);
    setFixedSize(480, 314);
    PageBuilder pb(b);
    // Keys missing from the store produce no box at all, leaving a gap in the layout rather than
    // an unbound widget; every box is 17 px high.
    auto box = [&](QWidget* g, const std::string& key, const QString& caption, int x, int y, int w) {
        if (b.has(key)) pb.check(g, key, caption, x, y, w, 17);
    };

    auto* cams = pb.group(this, "Cameras", 6, 4, 96, 304);
    const char* camCaptions[14] = {"Cockpit",  "T-Cam",    "Camera 1", "Camera 2", "Camera 3",  "Camera 4", "Camera 5",
                                   "Camera 6", "Camera 7", "Camera 8", "Camera 9", "Camera 10", "Chases",   "All"};
    // Rows are 20 px apart, and the final "All" box (i == 13) drops 6 px further: 18 + 260 + 6 =
    // 284.
    for (int i = 0; i < 14; ++i) box(cams, key("CBCam", i + 1), camCaptions[i], 8, 18 + 20 * i + (i == 13 ? 6 : 0), 84);

    auto* teams = pb.group(this, "Teams Datas", 108, 4, 366, 232);
    // Column c starts at 72 + 36c, so the "All" column (c = 7) starts at 324.
    const int x0 = 72, cw = 36;
    pb.label(teams, "Positions", x0, 12, 3 * cw, 13);
    pb.label(teams, "Colors", x0 + 3 * cw, 12, 2 * cw, 13);
    pb.label(teams, "Tyre", x0 + 5 * cw, 12, cw, 13);
    pb.label(teams, "Slot", x0 + 6 * cw, 12, cw, 13);
    const char* heads[8] = {"T-Cams", "Helmets", "St. Wheels", "Arms", "Rims", "Type", "Name", "All"};
    for (int c = 0; c < 8; ++c) {
        auto* l = pb.label(teams, heads[c], x0 + c * cw, 24, cw, 22);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPixelSize(9);
        l->setFont(f);
    }
    for (int t = 0; t < 11; ++t) {
        // Rows are 16 px apart, so the last team (t = 10) sits at y = 208, inside the group's 232
        // px height.
        int y = 48 + 16 * t;
        pb.panel(teams, key("TFormSave.Label", t + 1), 6, y, 66, 16)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Team t uses key numbers 10t+1 to 10t+7: team 0 gets 1 to 7, and team 10 gets 101 to 107.
        // Each box is offset 11 px into its 36 px column.
        for (int c = 0; c < 7; ++c) box(teams, key("CB", 10 * t + c + 1), {}, x0 + c * cw + 11, y, 18);
        // The row's "All" box uses the CBA prefix with the row's first number, 10t+1, and is
        // placed in column 7.
        box(teams, key("CBA", 10 * t + 1), {}, x0 + 7 * cw + 11, y, 18);
    }

    auto* global = pb.group(this, "Global Datas (Misc. Positions)", 108, 240, 246, 68);
    box(global, "CBSTWheel", "Cockpit St. Wheel", 8, 18, 120);
    box(global, "CBDash", "DashBoard", 8, 40, 110);
    box(global, "CBTyres", "Tyres", 132, 18, 100);

    // The toggle button's caption follows the store when the team-file code
    // keeps it there.
    auto* all = pb.button(this, "TFormSave.LMDButton2", "Select ALL", "TFormSave.LMDButton2Click", 362, 246, 110, 24);
    all->setObjectName("LMDButton2");
    auto* save = pb.button(this, "TFormSave.LMDButton1", "Save", "TFormSave.LMDButton1Click", 362, 278, 110, 24);
    save->setObjectName("LMDButton1");
}

} // namespace vt
