#include "veltrano/tools/PerformanceCalculator.h"

#include "veltrano/core/Defaults2001.h"
#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/tools/PerformanceGaps.h"
#include "veltrano/tools/StoreWrites.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace vt {

namespace {

// ".000" to ".999", by thousandths.
constexpr auto kDecimals = [] {
    std::array<std::array<char, 4>, 1000> t{};
    for (int i = 0; i < 1000; ++i)
        t[i] = {'.', static_cast<char>('0' + i / 100), static_cast<char>('0' + i / 10 % 10), static_cast<char>('0' + i % 10)};
    return t;
}();

// Writes the gap as text with three decimals ("-1.250") at p, which has
// room for 26 characters; returns the end.
[[gnu::always_inline]] inline char* putThousandths(char* p, long long q) {
    if (q < 0) *p++ = '-';
    unsigned long long a = q < 0 ? 0ull - static_cast<unsigned long long>(q) : static_cast<unsigned long long>(q);
    if (a < 10000) *p++ = static_cast<char>('0' + a / 1000); // the usual gap, below ten seconds
    else p = std::to_chars(p, p + 20, a / 1000).ptr;
    std::memcpy(p, kDecimals[a % 1000].data(), 4);
    return p + 4;
}

std::string thousandthsText(long long q) {
    char buf[32];
    return std::string(buf, putThousandths(buf, q));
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
    out.resize(kDrivers); // the strings already there are written over, keeping their room
    if (ratio == 0.0f) {
        // No meaningful gap without a ratio: the names stay listed.
        for (int d = 0; d < kDrivers; ++d) {
            out[d].assign(t.DriverNames[d]);
            out[d] += ";;";
        }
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
        bool byRace = sortColumn == 2;
        // The list orders by the gap as a float in seconds. Below 8192 s a
        // float tells every two thousandths apart, and the conversion keeps
        // the order, so the thousandths themselves sort the same.
        constexpr long long kFloatTellsThousandths = 8192000;
        bool small = true;
        for (int d = 0; d < kDrivers; ++d) {
            long long k = byRace ? r[d] : q[d];
            small = small && k > -kFloatTellsThousandths && k < kFloatTellsThousandths;
        }
        // Drivers in list order: a stable insertion sort of the 22 by their gap.
        std::array<int, kDrivers> order;
        if (small) {
            // Gap and driver number in one key: the driver breaks ties.
            std::array<std::uint64_t, kDrivers> keys;
            for (int d = 0; d < kDrivers; ++d) {
                auto k = static_cast<std::uint64_t>((byRace ? r[d] : q[d]) + kFloatTellsThousandths);
                std::uint64_t key = k << 8 | static_cast<std::uint64_t>(d);
                int j = d;
                for (; j > 0 && key < keys[j - 1]; --j) keys[j] = keys[j - 1];
                keys[j] = key;
            }
            for (int i = 0; i < kDrivers; ++i) order[i] = static_cast<int>(keys[i] & 0xFF);
        } else {
            std::array<float, kDrivers> sortKey;
            for (int d = 0; d < kDrivers; ++d)
                sortKey[d] = static_cast<float>(static_cast<long double>(byRace ? r[d] : q[d]) / 1000.0L);
            for (int d = 0; d < kDrivers; ++d) {
                int j = d;
                for (; j > 0 && sortKey[d] < sortKey[order[j - 1]]; --j) order[j] = order[j - 1];
                order[j] = d;
            }
        }
        for (int i = 0; i < kDrivers; ++i) {
            int d = order[i];
            // "name;q;r", put together in place and stored with one copy.
            const std::string& name = t.DriverNames[d];
            char row[128];
            if (name.size() > sizeof row - 64) {
                out[i] = name + ';' + thousandthsText(q[d]) + ';' + thousandthsText(r[d]);
                continue;
            }
            std::memcpy(row, name.data(), name.size());
            char* p = row + name.size();
            *p++ = ';';
            p = putThousandths(p, q[d]);
            *p++ = ';';
            p = putThousandths(p, r[d]);
            // A row as long as the one it replaces (the usual case) is
            // copied over it without the general assignment's checks.
            auto length = static_cast<std::size_t>(p - row);
            if (out[i].size() == length) std::memcpy(out[i].data(), row, length);
            else out[i].assign(row, length);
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
