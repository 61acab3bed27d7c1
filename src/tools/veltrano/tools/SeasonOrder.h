#pragma once
// The season-order labels beside the carshape slots: which team occupies
// each slot in the season chosen in LMDF1Year ("2001 Order" ... "2004 Order").
#include <string>

namespace vt {

class Editor;

// The team shown beside slot t (0..10) for season row `season` (0..3); empty
// when that season has no team in the slot or the arguments are out of range.
std::string seasonTeam(int season, int slot);

// LMDF1YearChange: the captions of Panel72..Panel82 from the chosen season;
// with no season chosen the labels stay as they are.
void seasonLabels(Editor& ed);

// Binds LMDF1YearChange (rule of LMDF1Year and command) and the import step
// SeasonOrder.
void registerSeasonOrder(Editor& ed);

} // namespace vt
