/*
 * Builds the command strip at the top of the window: Import All, Apply All, the status line and a
 * quick-camera bar of 15 buttons, each click running LMDButtonPanel1ButtonClick with the button's
 * index. The QuickCamBar keeps pointers to those buttons, so highlight can recolour them after the
 * bar is built; it skips any slot still null.
 */
#include "veltrano/core/Editor.h"
#include "veltrano/ui/StoreBinder.h"
#include "veltrano/ui/ToolTips.h"
#include "veltrano/ui/CommandPanel.h"
#include "veltrano/ui/Theme.h"

#include "veltrano/tools/ViewNavigation.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace vt {

// current is a button index 0..14; any other value leaves every button in the quiet colour.
void QuickCamBar::highlight(int current) {
    for (int i = 0; i < 15; ++i) {
        if (!buttons[i]) continue;
        // The current camera in the button text colour, the others half way
        // to the button colour: quieter, and still readable.
        const QPalette app = QApplication::palette(buttons[i]);
        QPalette p = buttons[i]->palette();
        const QColor c = i == current ? app.color(QPalette::ButtonText) : quietTextColour(app);
        // Both the Active and Inactive groups get the colour, so the highlight stays the same when
        // the window loses focus.
        for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, QPalette::ButtonText, c);
        buttons[i]->setPalette(p);
        // Besides the colour, a dynamic property "current" is set true on the current button only
        // and false on the rest.
        buttons[i]->setProperty("current", i == current);
    }
}

QWidget* buildCommandPanel(PageBuilder& pb, QWidget* parent, QuickCamBar& bar) {
    auto* panel = new QWidget(parent);
    panel->setObjectName("PanelCommands");
    panel->setGeometry(340, 0, 429, 65);
    pb.button(panel, "ImportButton", "Import All", "Import", 8, 8, 69, 20);
    pb.button(panel, "ExportButton", "Apply All", "ExportClick", 84, 8, 69, 20);
    auto* status = pb.panel(panel, "Status", 160, 8, 265, 21);
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    status->setIndent(4);
    // A long message is cut in the line: its tooltip holds it whole.
    pb.b.bind("Status", status, [&b = pb.b, status](Field) { status->setToolTip(QString::fromStdString(b.ed.status())); });
    pb.label(panel, "Quickcam :", 8, 38, 62, 21, Qt::AlignLeft);
    auto* strip = new QWidget(panel);
    strip->setObjectName("LMDButtonPanel1");
    strip->setGeometry(72, 38, 300, 21);
    QFont bold = panel->font();
    bold.setBold(true);
    for (int i = 0; i < 15; ++i) {
        auto* btn = new QPushButton(kQuickCameraCaptions[i], strip);
        btn->setObjectName(QStringLiteral("LMDButtonPanel1_%1").arg(i));
        // Each button is 20 pixels wide, so the 15 buttons fill the 300-pixel strip exactly.
        btn->setGeometry(20 * i, 0, 20, 21);
        btn->setFont(bold);
        // With no focus policy a click leaves keyboard focus where it was, for example in a field
        // being typed in.
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setToolTip(quickCamToolTip(i));
        QObject::connect(btn, &QPushButton::clicked, btn,
                         [&b = pb.b, i] { b.run("LMDButtonPanel1ButtonClick", std::to_string(i)); });
        bar.buttons[i] = btn;
    }
    return panel;
}

} // namespace vt
