// Page "Positions": cockpit, per-team external positions and the wheels.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vt {

namespace {

// The small car of the wheel group, seen from above, front up.
QPixmap carPicture() {
    // The 48 by 48 pixmap matches the label it fills in the wheel group. Coordinates are pixels,
    // with y growing toward the rear of the car.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(19, 4, 10, 40), 4, 4);   // body
    p.drawRect(QRectF(12, 4, 24, 4));                 // front wing
    p.drawRect(QRectF(14, 40, 20, 5));                // rear wing
    p.setBrush(QColor(30, 30, 30));
    for (QPointF c : {QPointF(10, 11), QPointF(33, 11), QPointF(9, 33), QPointF(33, 33)})
        p.drawRoundedRect(QRectF(c, QSizeF(6, 10)), 2, 2); // wheels
    p.setBrush(QColor(250, 220, 40));
    p.drawEllipse(QRectF(21, 20, 6, 6)); // helmet
    return pm;
}

} // namespace

QWidget* buildPositionsPage(PageBuilder& pb) {
    auto* page = new QWidget;
    const int fh = kFieldHeight;

    // Cockpit Positions.
    auto* cockpit = pb.group(page, "Cockpit Positions", 4, 2, 320, 72);
    const char* xyz[3] = {"X", "Y", "Z"};
    // The headings are spaced 44 pixels apart to sit over the three fields of each row below; Z
    // starts at 94 + 88 = 182.
    for (int k = 0; k < 3; ++k) pb.label(cockpit, xyz[k], 94 + 44 * k, 14, 40, 14);
    int y = 29;
    // Each row has three fields, key(family, k) for k = 0, 1 and 2, laid out at the same x as the
    // headings.
    for (auto [caption, family] : {std::pair{"Steering Wheel", "LMDSW"}, std::pair{"Dash Boards", "LMDDB"}}) {
        pb.label(cockpit, caption, 6, y, 88, fh, Qt::AlignLeft);
        for (int k = 0; k < 3; ++k) pb.field(cockpit, key(family, k), 94 + 44 * k, y, 40, fh, cockpitFieldEvents(), true);
        y += 20;
    }
    pb.button(cockpit, "DefaultWheelButton", "Default Cockpit", "DefaultCockpit", 226, 38, 90, 20);

    // Misc. External Positions: T-cam, helmet and external wheel, Y and Z.
    auto* ext = pb.group(page, "Misc. External Positions", 4, 76, 320, 268);
    const char* pairs[3] = {"T-Cam", "Helmets", "St. Wheel"};
    const char* families[3] = {"LMDTC", "LMDHP", "LMDEW"};
    // A pair is two 36-pixel fields with a 2-pixel gap, 74 pixels wide, and pairs are 78 pixels
    // apart, so the columns start at 74, 152 and 230.
    const int x0 = 74, fw = 36, pairW = 2 * fw + 2;
    for (int p = 0; p < 3; ++p) {
        int px = x0 + p * (pairW + 4);
        pb.label(ext, pairs[p], px, 14, pairW, 14);
        pb.label(ext, "Y", px, 27, fw, 13);
        pb.label(ext, "Z", px + fw + 2, 27, fw, 13);
    }
    y = 41;
    // There are eleven team rows. In each family the Y field uses index t and the Z field index t
    // + 20, so team 0 of LMDTC edits indices 0 and 20; the panels run from 150 to 160.
    for (int t = 0; t < 11; ++t) {
        pb.panel(ext, key("Panel", 150 + t), 6, y, 66, fh, "Panel115Click", true);
        for (int p = 0; p < 3; ++p) {
            int px = x0 + p * (pairW + 4);
            pb.field(ext, key(families[p], t), px, y, fw, fh, teamPositionFieldEvents(), true);
            pb.field(ext, key(families[p], t + 20), px + fw + 2, y, fw, fh, teamPositionFieldEvents(), true);
        }
        y += kRowPitch + 1;
    }
    y += 3;
    pb.button(ext, "DefaultTC", "Default T-Cam", "DefaultTcam", 10, y, 96, 20);
    pb.button(ext, "LMDButton5", "Default Helmet", "DefaultHelmet", 112, y, 96, 20);
    pb.button(ext, "LMDButton6", "Default Wheel", "DefaultExtSW", 214, y, 96, 20);
    // The group height is set to end 26 pixels below the row of default buttons, and the wheel
    // group below starts 2 pixels under that edge.
    ext->resize(ext->width(), y + 26);

    // Wheel Positions: the four wheels around the car picture.
    int gy = ext->y() + ext->height() + 2;
    auto* wheels = pb.group(page, "Wheel Positions", 4, gy, 320, 104);
    const int ww = 36;
    auto wheel = [&](int first, int x, int yy) {
        for (int k = 0; k < 3; ++k) {
            pb.label(wheels, xyz[k], x + k * (ww + 2), yy, ww, 13);
            pb.field(wheels, key("LMDTP", first + k), x + k * (ww + 2), yy + 13, ww, fh, wheelFieldEvents(), true);
        }
    };
    // Each wheel edits three consecutive LMDTP indices from first, so the four calls cover indices
    // 1 to 12.
    wheel(4, 8, 14);    // wheel 2, top left
    wheel(1, 196, 14);  // wheel 1, top right
    wheel(10, 8, 52);   // wheel 4, bottom left
    wheel(7, 196, 52);  // wheel 3, bottom right
    auto* car = new QLabel(wheels);
    car->setObjectName("Image1");
    car->setGeometry(136, 20, 48, 48);
    car->setPixmap(carPicture());
    pb.button(wheels, "DefaultTP", "Default", "DefaultTPClick", 130, 76, 60, 20);
    return page;
}

} // namespace vt
