/*
 * Sets up the non-modal, fixed-size Credits window: a sunken panel holding a bold title, a short
 * rule and the word-wrapped credit text, then an OK button. The button runs the binder's
 * TForm2.LMDButton1Click command and is also connected straight to hide.
 */
#include "veltrano/ui/CreditsDialog.h"

#include "veltrano/ui/PageBuilder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vt {

CreditsDialog::CreditsDialog(StoreBinder& b, QWidget* parent) : QDialog(parent) {
    setObjectName("TForm2");
    setWindowTitle("Credits");
    // Non-modal, so the main window can still be used while the credits are open.
    setModal(false);
    setFixedSize(264, 195);
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(11, 10, 241, 121);
    auto* title = new QLabel("Veltrano 3.1", panel);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(4, 6, 233, 16);
    auto* rule = new QFrame(panel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(60, 24, 121, 2);
    auto* text = new QLabel(panel);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setWordWrap(true);
    text->setGeometry(4, 30, 233, 86);
    text->setText("Team, driver, camera and car editor\n"
                  "for Grand Prix 4\n\n"
                  "Written by the Veltrano developers\n"
                  "Thanks to every player who tried it");
    // A PageBuilder over the caller's binder, so the OK button's click runs through the same
    // command binding as the buttons on the pages.
    PageBuilder pb(b);
    auto* ok = pb.button(this, "LMDButton1", "OK", "TForm2.LMDButton1Click", 95, 148, 73, 19);
    // Closing must work even without the handler.
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
}

} // namespace vt
