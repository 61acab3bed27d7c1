#pragma once
// The performance calculator of the Drivers page: the gap of every driver to
// the best ability-and-power combination of the field, in qualifying and in
// the race, listed in LMDPerflist ("name;qualifying;race" rows).
#include "veltrano/core/ParameterStore.h"

#include <string>
#include <vector>

namespace vt {

class Editor;
struct GameTables;

// The list's sort column: 1 by the qualifying gap, 2 by the race gap, as
// "Sort by" (LMDSort) shows it, so that undo and redo restore both at once.
int perfSortColumn(const ParameterStore& store);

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

// PerfCalc: recalculates the list from GameTables and the ratio LMDEdit107,
// in the order perfSortColumn gives. Throws ConversionError naming the ratio
// field (list unchanged) when the ratio text is not a number.
void perfCalc(Editor& ed);

// Binds PerfCalc, PerfsButtonClick, LMDSortChange,
// LMDPerflistHeaderSectionClick, LMDEdit107Change and LMDButton13Click, and
// the calculator's part of the import step ResetTools.
void registerPerformanceCalculator(Editor& ed);

} // namespace vt
