// Page "Carshapes": team data copy and swap, the carshape of each team slot,
// deleting a carshape's files and the quality switches.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

namespace vt {

namespace {

// Two arrows crossing: the picture of the team operations.
QPixmap swapPicture() {
    // The picture is drawn at 32 by 32 pixels, the size of the Image2 label that shows it, and the
    // transparent fill keeps the group's background behind the arrows.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A blue arrow pointing right along y 10 above a red one pointing left along y 22; each is its
    // shaft followed by two head strokes that meet at the tip.
    p.setPen(QPen(QColor(30, 80, 170), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(5, 10, 26, 10);
    p.drawLine(20, 4, 26, 10);
    p.drawLine(20, 16, 26, 10);
    p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(26, 22, 5, 22);
    p.drawLine(11, 16, 5, 22);
    p.drawLine(11, 28, 5, 22);
    return pm;
}

} // namespace

QWidget* buildCarshapesPage(PageBuilder& pb) {
    auto* page = new QWidget;

    auto* ops = pb.group(page, "Quillon Team Datas Operations", 4, 2, 320, 84);
    auto* pic = new QLabel(ops);
    pic->setObjectName("Image2");
    pic->setGeometry(8, 22, 32, 32);
    pic->setPixmap(swapPicture());
    // LMDTeamOp chooses between copy and swap; its change rule and LMDApplyClick are bound by
    // registerTeamOperations, which does nothing until both LMDTeam1 and LMDTeam2 name a team.
    pb.radioGroup(ops, "LMDTeamOp", "", 44, 14, 70, 56);
    pb.panel(ops, "Label1", 116, 18, 48, 20)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pb.combo(ops, "LMDTeam1", 166, 18, 146, 20);
    pb.panel(ops, "Label2", 116, 44, 48, 20)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // LMDTeam2 is narrower than LMDTeam1 so that the Apply button fits beside it at x 256 on the
    // same row.
    pb.combo(ops, "LMDTeam2", 166, 44, 86, 20);
    pb.button(ops, "LMDApply", "Apply", "LMDApplyClick", 256, 44, 56, 20);

    auto* names = pb.group(page, "Team Carshape Names", 4, 88, 320, 300);
    pb.button(names, "LMDButton7", "Default", "DefaultTeam", 8, 16, 58, 20);
    pb.combo(names, "LMDF1Year", 70, 16, 96, 20); // "2001 Order" in full
    pb.label(names, "Available Carshapes", 168, 18, 146, 16);
    int y = 40;
    // Eleven team slots, one row 21 pixels apart: slot t gets Panel(88+t) and Panel(72+t), both
    // running Panel115Click, and the combo lmdSlot t; for t = 10 these are Panel98, Panel82 and
    // lmdSlot10.
    for (int t = 0; t < 11; ++t) {
        pb.panel(names, key("Panel", 88 + t), 8, y, 66, 18, "Panel115Click", true);
        pb.panel(names, key("Panel", 72 + t), 78, y, 84, 18, "Panel115Click", true);
        pb.combo(names, key("lmdSlot", t), 166, y, 146, 19);
        y += 21;
    }
    y += 4;
    pb.label(names, "Delete files for Team :", 8, y, 120, 20, Qt::AlignLeft);
    pb.combo(names, "LMDDelTeam", 130, y, 120, 20);
    pb.button(names, "LMDButton15", "Delete", "LMDButton15Click", 256, y, 56, 20);
    // The group's height follows the rows: y runs 40 + 11 × 21 = 271, plus 4 gives 275 for the
    // delete row, so the group is resized to 301 pixels.
    names->resize(names->width(), y + 26);

    // The quality group is placed 2 pixels below the names group as it was just resized, so it
    // moves with any change to the slot rows.
    int gy = names->y() + names->height() + 2;
    auto* hq = pb.group(page, "High Quality Settings (Use lod0 only)", 4, gy, 320, 58);
    pb.check(hq, "SWlod", "Force best carshapes", 8, 16, 150, 18);
    pb.check(hq, "SWFtyre", "Force best front tyres", 162, 16, 150, 18);
    pb.check(hq, "SWHelmet", "Force best helmets", 8, 35, 150, 18);
    pb.check(hq, "SWRtyre", "Force best rear tyres", 162, 35, 150, 18);
    return page;
}

} // namespace vt
