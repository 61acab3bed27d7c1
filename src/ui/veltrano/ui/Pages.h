#pragma once
// The seven pages of the page control, each built into a fresh widget.
#include "veltrano/ui/PageBuilder.h"

namespace vt {

QWidget* buildCamerasPage(PageBuilder& pb);
QWidget* buildPositionsPage(PageBuilder& pb);
QWidget* buildTeamsPage(PageBuilder& pb);
QWidget* buildDriversPage(PageBuilder& pb);
QWidget* buildImagesPage(PageBuilder& pb);
QWidget* buildDetailsPage(PageBuilder& pb);
QWidget* buildCarshapesPage(PageBuilder& pb);

// Heights shared by the grids of the pages.
inline constexpr int kFieldHeight = 17;
inline constexpr int kRowPitch = 18;

} // namespace vt
