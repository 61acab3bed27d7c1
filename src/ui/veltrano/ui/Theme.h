#pragma once
// The window's look on the user's desktop: the platform's style and palette,
// the desktop's font, and the few colours of the editor's own that must read
// on light and dark palettes alike.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace vt {

// Whether the palette draws dark backgrounds with light text.
bool isDarkPalette(const QPalette& p);
// The red of marked values and captions: a strong red on light palettes, a
// light red on dark ones.
QColor markColour(const QPalette& p);
// The background of a field whose value could not be used: a pink tint of
// the field's base colour; the field's text colour stays readable on it.
QColor problemTint(const QPalette& p);

// Button text that steps back (the quick cameras not looked through): half
// way between the button's text and its face.
QColor quietTextColour(const QPalette& p);

// A dark palette for desktops whose dark theme Qt cannot read (chosen with
// VELTRANO_PALETTE=dark) and for looking at the window in the dark.
QPalette darkPalette();

// The application's look, after QApplication was made: Fusion only when no
// style was asked for (-style, QT_STYLE_OVERRIDE) and the platform offers
// nothing better than the bare Windows style; the palette named by
// VELTRANO_PALETTE ("dark" or "light") when set. The font stays the
// desktop's (the main window takes windowFont()). Returns what was wrong
// with VELTRANO_PALETTE, or an empty text.
QString applyDesktopLook(bool styleAsked);

} // namespace vt
