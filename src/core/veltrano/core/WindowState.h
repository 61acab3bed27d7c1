#pragma once
// Layout state of the main window, kept here so that its rules run and are
// tested without widgets; the window follows it.

namespace vt {

struct Rect { int x = 0, y = 0, w = 0, h = 0; bool operator==(const Rect&) const = default; };

struct WindowState {
    bool calculatorShown = false;
    int activePage = 0;        // index of the page control's active page
    int width = 780, height = 560; // outer size
    int pageControlWidth = 393;
    bool commandPanelVisible = true;
    Rect previewPanel{342, 82, 360, 241};
    int viewportWidth = 358, viewportHeight = 239;
    bool wideMode() const { return calculatorShown && activePage == 3; }
};

// FormResize: preview panel and viewport from the window's outer size.
void formResize(WindowState& w);
// FSData: applies or removes the wide layout.
void fsData(WindowState& w, bool show, class ParameterStore* store = nullptr);
// OngletsChange: the wide-mode rule on a page change.
void ongletsChange(WindowState& w, int page, class ParameterStore* store = nullptr);

} // namespace vt
