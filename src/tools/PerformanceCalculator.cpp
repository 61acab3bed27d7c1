#include "veltrano/tools/PerformanceCalculator.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/tools/PerformanceGaps.h"
#include "veltrano/tools/StoreWrites.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace vt {

namespace {

// A gap in thousandths as text with three decimals ("-1.250").
std::string thousandthsText(long long q) {
    unsigned long long a = q < 0 ? 0ull - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
    std::string decimals = std::to_string(a % 1000);
    return (q < 0 ? "-" : "") + std::to_string(a / 1000) + "." + std::string(3 - decimals.size(), '0') + decimals;
}

// The ratio as the calculation uses it; "5." is still being typed, not a
// ratio yet. A conversion error names the field.
float ratioValue(const ParameterStore& s) {
    const std::string& text = s.text("LMDEdit107");
    if (!text.empty() && text.back() == '.')
        throw ConversionError(fieldName("LMDEdit107") + ": '" + text + "' is not a valid floating point value",
                              "LMDEdit107");
    return static_cast<float>(s.floatValue("LMDEdit107"));
}

} // namespace

std::string gapText(long double gap) { return thousandthsText(gapThousandths(gap)); }

std::vector<std::string> performanceRows(const GameTables& t, float ratio, int sortColumn) {
    std::vector<std::string> out;
    performanceRowsInto(out, t, ratio, sortColumn);
    return out;
}

void performanceRowsInto(std::vector<std::string>& out, const GameTables& t, float ratio, int sortColumn) {
    out.resize(kDrivers);
    if (ratio == 0.0f) {
        // No meaningful gap without a ratio: the names stay listed.
        for (int d = 0; d < kDrivers; ++d) out[d] = t.DriverNames[d] + ";;";
    } else {
        unsigned qa = 0, ra = 0, qp = 0, rp = 0;
        for (const auto& a : t.Abilities) {
            qa = std::max<unsigned>(qa, a.qualifying);
            ra = std::max<unsigned>(ra, a.race);
        }
        for (int i = 0; i < kTeams; ++i) {
            qp = std::max<unsigned>(qp, t.QualifyingPower[i]);
            rp = std::max<unsigned>(rp, t.RacePower[i]);
        }
        GapInputs in;
        for (int d = 0; d < kDrivers; ++d) {
            in.qualifyingAbility[d] = qa - t.Abilities[d].qualifying;
            in.raceAbility[d] = ra - t.Abilities[d].race;
            in.qualifyingPower[d] = qp - t.QualifyingPower[d / 2];
            in.racePower[d] = rp - t.RacePower[d / 2];
        }
        Thousandths q, r;
        gapsInThousandths(in, ratio, q, r);
        // The list orders by the gap as a float in seconds; equal gaps keep
        // the drivers' order.
        const Thousandths& key = sortColumn == 2 ? r : q;
        std::array<int, kDrivers> order;
        std::iota(order.begin(), order.end(), 0);
        auto seconds = [&key](int d) { return static_cast<float>(static_cast<long double>(key[d]) / 1000.0L); };
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return seconds(x) < seconds(y); });
        for (int i = 0; i < kDrivers; ++i) {
            int d = order[i];
            out[i] = t.DriverNames[d] + ';' + thousandthsText(q[d]) + ';' + thousandthsText(r[d]);
        }
    }
}

int perfSortColumn(const ParameterStore& store) { return store.index("LMDSort") == 1 ? 2 : 1; }

void perfCalc(Editor& ed) {
    auto& s = ed.store;
    float ratio = ratioValue(s);
    s.setItems("LMDPerflist", performanceRows(ed.tables, ratio, perfSortColumn(s)));
}

namespace {

void lmdSortChange(Editor& ed) { perfCalc(ed); }

// A click on a column header of the list: the gap columns choose the order.
void headerSectionClick(Editor& ed, const std::string& sender) {
    int column = 0;
    if (!tryParseInt(sender, column)) column = 0;
    if (column == 1 || column == 2) ed.store.setIndex("LMDSort", column - 1, false);
    perfCalc(ed);
}

void lmdEdit107Change(Editor& ed) {
    const std::string& text = ed.store.text("LMDEdit107");
    // Texts on the way to a number stay silent; any other text that is no
    // number is refused by the calculation, naming the field.
    if (text.empty() || text == "0" || text.back() == '.') return;
    perfCalc(ed);
}

void perfsButtonClick(Editor& ed) {
    ed.window.calculatorShown = !ed.window.calculatorShown;
    fsData(ed.window, ed.window.calculatorShown, &ed.store);
    if (ed.view) ed.view->layoutChanged();
}

void resetCalculator(Editor& ed) {
    ed.store.setIndex("LMDSort", 0, false);
    ed.window.calculatorShown = false;
    fsData(ed.window, false, &ed.store);
    // A ratio saved as something that is not a number would stop every later
    // calculation; the import starts from the default ratio instead.
    long double v;
    if (!tryParseFloat(ed.store.text("LMDEdit107"), v)) ed.store.setText("LMDEdit107", defaults2001::kPerfRatio, false);
}

} // namespace

void registerPerformanceCalculator(Editor& ed) {
    ed.addCommand("PerfCalc", [&ed](const std::string&) { perfCalc(ed); });
    ed.addCommand("PerfsButtonClick", [&ed](const std::string&) { perfsButtonClick(ed); });
    ed.addCommand("LMDSortChange", [&ed](const std::string&) { lmdSortChange(ed); });
    ed.addCommand("LMDPerflistHeaderSectionClick", [&ed](const std::string& s) { headerSectionClick(ed, s); });
    ed.addCommand("LMDEdit107Change", [&ed](const std::string&) { lmdEdit107Change(ed); });
    // "Default" of the ratio group.
    ed.addCommand("LMDButton13Click", [&ed](const std::string&) {
        setTextIfChanged(ed.store, "LMDEdit107", defaults2001::kPerfRatio);
    });
    ed.store.bindRule("LMDSort", Field::Index, [&ed](const std::string&, int) { lmdSortChange(ed); });
    ed.store.bindRule("LMDEdit107", Field::Text, [&ed](const std::string&, int) { lmdEdit107Change(ed); });

    auto& step = ed.importSteps[static_cast<int>(ImportStep::ResetTools)];
    auto previous = step;
    step = [&ed, previous] {
        if (previous) previous();
        resetCalculator(ed);
    };
}

} // namespace vt
