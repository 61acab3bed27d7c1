#pragma once
// The tooltips of the window's buttons, swatches, quick-camera buttons and
// preview: what each does, in one table.
#include <QString>

#include <string>

namespace vt {

// The tooltip of a button by the handler it runs ("" when it has none).
QString buttonToolTip(const std::string& handler);
// The tooltip of quick-camera button 0..14.
QString quickCamToolTip(int index);
QString swatchToolTip();
QString previewToolTip();
QString teamLabelToolTip();

} // namespace vt
