// Page "Drivers": driver data; in wide mode also the driver operations and
// the performance calculator, which stand right of the narrow page.
#include "veltrano/ui/Pages.h"

#include "veltrano/core/StoreKeys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace vt {

namespace {

// Six fields per driver, one from each key family, for drivers 0..21; Nb and the four ability and
// variation columns are right-aligned, the names left-aligned.
void driverDatas(PageBuilder& pb, QWidget* panel) {
    auto* g = pb.group(panel, "Driver Datas", 4, 30, 320, 441);
    struct Col { const char* family; int x, w; bool right; };
    // Abilities wide enough for five digits, variations for four.
    const Col cols[] = {{"LMDNB", 6, 22, true},  {"LMDDN", 30, 116, false}, {"LMDQA", 150, 42, true},
                        {"LMDQV", 194, 34, true}, {"LMDRA", 232, 42, true}, {"LMDRV", 276, 34, true}};
    pb.label(g, "Nb", 6, 17, 22, 13);
    pb.label(g, "Driver Names", 30, 17, 116, 13);
    pb.label(g, "Qualify", 150, 11, 78, 13);
    pb.label(g, "Ability", 150, 23, 42, 13);
    pb.label(g, "Var.", 194, 23, 34, 13);
    pb.label(g, "Race", 232, 11, 78, 13);
    pb.label(g, "Ability", 232, 23, 42, 13);
    pb.label(g, "Var.", 276, 23, 34, 13);
    for (int d = 0; d < 22; ++d) {
        // Drivers go in pairs: d = 0 is at 37, d = 1 at 53, d = 2 at 72; the last, d = 21, is at
        // 37 + 350 + 16 = 403, above the buttons at 418.
        int y = 37 + (d / 2) * 35 + (d % 2) * 16; // 16 within a pair, 19 between pairs
        // The fields are given an empty events set, so they run no press, move or click commands.
        for (auto& c : cols) pb.field(g, key(c.family, d), c.x, y, c.w, 15, {}, c.right);
    }
    pb.button(g, "LMDButton9", "Default Names", "DefaultDName", 30, 418, 96, 19);
    pb.button(g, "LMDButton10", "Default Datas", "DefaultDData", 194, 418, 96, 19);
}

void driverOperations(PageBuilder& pb, QWidget* panel) {
    // x 336 puts the group right of the narrow page, whose groups end at 324; it only shows once
    // the page is wide enough.
    auto* g = pb.group(panel, "Drivers Operations", 336, 4, 393, 73);
    g->setObjectName("DriversOperations");
    int y = 18;
    // The first row reads as a sentence: Change <item> for <event> by <amount>, then Apply.
    pb.label(g, "Change", 6, y, 44, 20, Qt::AlignLeft);
    pb.combo(g, "LMDItem", 50, y, 80, 20);
    pb.label(g, "for", 132, y, 20, 20);
    pb.combo(g, "LMDEvent", 154, y, 74, 20);
    pb.label(g, "by", 230, y, 18, 20);
    pb.field(g, "LMDAmount", 250, y, 60, 20, {}, true);
    pb.button(g, "LMDButton14", "Apply", "LMDButton14Click", 338, y, 48, 20);
    y = 44;
    pb.label(g, "Swap", 6, y, 32, 20, Qt::AlignLeft);
    pb.combo(g, "SwapDrivers1", 38, y, 136, 20, 22);
    pb.label(g, "and", 174, y, 24, 20);
    pb.combo(g, "SwapDrivers2", 198, y, 136, 20, 22);
    pb.button(g, "SwapDriversButton", "Apply", "SwapDriversButtonClick", 338, y, 48, 20);
}

void performanceCalculator(PageBuilder& pb, QWidget* panel) {
    auto* g = pb.group(panel, "Performance Calculator", 336, 80, 393, 395);
    g->setObjectName("PerformanceCalculator");
    // The three column widths add up to 230 within the list's 249 pixels.
    auto* list = pb.columnList(g, "LMDPerflist", {"Driver", "Qualify %", "Race %"}, {116, 58, 56}, 8, 16, 249, 371, 1);
    list->header()->setSectionsClickable(true);
    // A header click runs LMDPerflistHeaderSectionClick with the section index as text: clicking
    // "Race %" sends "2".
    QObject::connect(list->header(), &QHeaderView::sectionClicked, list,
                     [&b = pb.b](int section) { b.run("LMDPerflistHeaderSectionClick", std::to_string(section)); });
    pb.radioGroup(g, "LMDSort", "Sort by", 264, 16, 121, 60);
    auto* ratio = pb.group(g, "Ratio BHP/Ability :", 264, 84, 121, 74);
    // LMDEdit107 holds the BHP/ability ratio; LMDButton13 beside it resets it.
    pb.field(ratio, "LMDEdit107", 10, 20, 100, 20)->setAlignment(Qt::AlignCenter);
    pb.button(ratio, "LMDButton13", "Default", "LMDButton13Click", 24, 46, 72, 20);
}

} // namespace

QWidget* buildDriversPage(PageBuilder& pb) {
    auto* page = new QWidget;
    auto* panel = new QWidget(page);
    panel->setObjectName("PanelTT");
    // The panel is far larger than the page so that widgets placed right of the narrow layout are
    // never clipped when the page widens.
    panel->setGeometry(0, 0, 1600, 1200); // fills the page however wide it grows
    // Wider than its design (182) so that the caption shows whole at any scale.
    pb.button(panel, "PerfsButton", "Show Performance Calculator >>", "PerfsButtonClick", 130, 8, 196, 19);
    driverDatas(pb, panel);
    driverOperations(pb, panel);
    performanceCalculator(pb, panel);
    return page;
}

} // namespace vt
