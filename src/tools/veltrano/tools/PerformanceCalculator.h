#pragma once
// The performance calculator of the Drivers page: the gap of every driver to
// the best ability-and-power combination of the field, in qualifying and in
// the race, listed in LMDPerflist ("name;qualifying;race" rows).
#include "veltrano/core/ParameterStore.h"

#include <optional>
#include <string>
#include <vector>

namespace vt {

class Editor;
struct GameTables;

// The calculator's own state, kept in Editor::ext<CalculatorState>().
struct CalculatorState {
    int perfSortColumn = 1; // 1: by the qualifying gap, 2: by the race gap
    int held = 0;           // open CalculationHolds
    bool pending = false;   // a calculation was asked for while held
    std::vector<std::string> rows; // the list before the last calculation, reused
    // The ratio as last converted.
    std::optional<std::string> ratioText;
    float ratio = 0.0f;
};

// Holds the recalculation back while many fields change at once (Default
// All, a change of every driver's ability): each field's rule only notes that
// the list is out of date, and finish() calculates it once. Holds nest; the
// outermost finish() calculates. Without finish() (an error on the way) the
// hold ends without calculating.
class CalculationHold {
public:
    explicit CalculationHold(Editor& ed);
    ~CalculationHold();
    CalculationHold(const CalculationHold&) = delete;
    CalculationHold& operator=(const CalculationHold&) = delete;
    void finish(); // may throw as perfCalc does

private:
    Editor& ed_;
    bool open_ = true;
};

// A gap as the list shows it: rounded to a four-decimal fixed point (halves to
// even), then written with exactly three decimals, a fourth decimal of exactly
// 5 going to the even neighbour ("0.023", "0.482", "0.000").
std::string gapText(long double gap);

// The 22 rows for the given tables, ratio (BHP per ability point) and sort
// column, in list order; the sort is stable. A ratio of 0 gives rows without
// gaps ("name;;") in driver order. Cannot fail.
std::vector<std::string> performanceRows(const GameTables& tables, float ratio, int sortColumn);
// The same written over the strings of out (22 of them afterwards).
void performanceRowsInto(std::vector<std::string>& out, const GameTables& tables, float ratio, int sortColumn);

// PerfCalc: recalculates the list from GameTables and the ratio LMDEdit107.
// Throws ConversionError (list unchanged) when the ratio text is not a number.
void perfCalc(Editor& ed);

// Binds PerfCalc, PerfsButtonClick, LMDSortChange,
// LMDPerflistHeaderSectionClick, LMDEdit107Change and LMDButton13Click, and
// the calculator's part of the import step ResetTools.
void registerPerformanceCalculator(Editor& ed);

} // namespace vt
