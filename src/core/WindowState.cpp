/*
 * Lays out the main window. formResize fits a 4:3 preview area into the window size. fsData shows
 * or hides the performance calculator by swapping the command panel for a full-width page control
 * and updating the button caption. ongletsChange applies that choice on a page change and shows
 * the calculator only on page 3, and only if calculatorShown is set.
 */
#include "veltrano/core/WindowState.h"

#include "veltrano/core/ParameterStore.h"

namespace vt {

void formResize(WindowState& w) {
    int pw = w.width - 354;
    int ph = (pw * 3) / 4;
    if (w.wideMode()) w.pageControlWidth = w.width - 8;
    // When the height is the limit, the width is recomputed to keep 4:3. For example, width 1000
    // and height 600 give pw 646 and ph 484; since 460 < 484, ph becomes 460 and pw 613.
    if (w.height - 140 < ph) {
        ph = w.height - 140;
        pw = ((w.height - 140) * 4) / 3;
    }
    w.previewPanel = Rect{342, 82, pw, ph};
    w.viewportWidth = pw - 2;
    w.viewportHeight = ph - 2;
}

void fsData(WindowState& w, bool show, ParameterStore* store) {
    if (show) {
        w.commandPanelVisible = false;
        w.pageControlWidth = w.width - 8;
        // The store may be null; then only the layout changes.
        if (store) store->setCaption("PerfsButton", "Hide Performance Calculator <<", false);
    } else {
        w.commandPanelVisible = true;
        w.pageControlWidth = 340;
        if (store) store->setCaption("PerfsButton", "Show Performance Calculator >>", false);
    }
}

void ongletsChange(WindowState& w, int page, ParameterStore* store) {
    w.activePage = page;
    fsData(w, page == 3 ? w.calculatorShown : false, store);
}

} // namespace vt
