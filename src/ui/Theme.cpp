#include "veltrano/ui/Theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace vt {

bool isDarkPalette(const QPalette& p) { return p.color(QPalette::Window).lightness() < 128; }

QColor markColour(const QPalette& p) {
    // Both keep a contrast of at least 4.5:1 with the field's base colour.
    return isDarkPalette(p) ? QColor(255, 120, 120) : QColor(200, 0, 0);
}

QColor problemTint(const QPalette& p) {
    const QColor base = p.color(QPalette::Base);
    const QColor pink = isDarkPalette(p) ? QColor(150, 40, 40) : QColor(255, 160, 160);
    // Half way between the base and the pink: clearly tinted, and the text
    // colour made for the base still reads on it.
    return QColor((base.red() + pink.red()) / 2, (base.green() + pink.green()) / 2, (base.blue() + pink.blue()) / 2);
}

QColor quietTextColour(const QPalette& p) {
    const QColor a = p.color(QPalette::ButtonText), b = p.color(QPalette::Button);
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 32), text(232, 232, 232), button(58, 58, 62);
    const QColor disabled(130, 130, 130);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 80, 80));
    p.setColor(QPalette::Light, QColor(80, 80, 86));
    p.setColor(QPalette::Midlight, QColor(68, 68, 72));
    p.setColor(QPalette::Mid, QColor(40, 40, 42));
    p.setColor(QPalette::Dark, QColor(25, 25, 27));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Highlight, QColor(42, 110, 190));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

QString applyDesktopLook(bool styleAsked) {
    styleAsked = styleAsked || !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
    // The bare Windows style is what Qt falls back to when the platform
    // names no style it has; Fusion reads better there.
    if (!styleAsked && QApplication::style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QString problem;
    const QString choice = qEnvironmentVariable("VELTRANO_PALETTE").toLower();
    if (choice == QLatin1String("dark")) QApplication::setPalette(darkPalette());
    else if (choice == QLatin1String("light")) QApplication::setPalette(QApplication::style()->standardPalette());
    else if (!choice.isEmpty()) problem = QStringLiteral("VELTRANO_PALETTE=%1 is neither dark nor light").arg(choice);
    // The font stays the desktop's: windows laid out by Qt (the first run,
    // Help, messages, file dialogs) take it whole; the main window and its
    // small windows of fixed layout take windowFont().
    return problem;
}

} // namespace vt
