#pragma once
// Which picture sits under which team image file. The image files are named
// by the default numbers (entry 2t and 2t + 1 the drivers of team t, 22 + t
// its grid car). Two arrangements are kept apart:
// - the window's: ImageNames[e] is the file that holds, now, the picture
//   shown for entry e (the window reads that file);
// - the files': for each entry, which picture the file of that entry holds,
//   named by the file that held it at Import All. Only Apply All changes it.
// A swap entry (i, j) as the image operations queue it: i, j < 20 exchanges
// teams i and j (both drivers and the grid car; i == j exchanges the team's
// two drivers), i, j >= 20 exchanges the driver images i - 20 and j - 20.
#include <string>
#include <utility>
#include <vector>

namespace vt {

using ImageSwap = std::pair<int, int>;

// The 33 default image numbers as text: every file holds its own picture.
std::vector<std::string> defaultImageNames();

// Exchanges the entries of a 33-entry arrangement as the swap does.
void exchangeImageEntries(std::vector<std::string>& names, ImageSwap swap);

// The swaps that bring the files to the window's arrangement: carried out in
// order on the files, each file of entry e then holds the picture of the
// file names[e] held before. Team swaps place the grid cars, driver swaps the
// rest; nothing when the files already hold the arrangement. Names that are
// not an arrangement of the default numbers give no swap for their entries.
std::vector<ImageSwap> imageSwapsNeeded(const std::vector<std::string>& names);

// The window's arrangement `names`, made while the files held `filesThen`,
// expressed for the files as they hold `filesNow`: the same pictures shown,
// read from where they are now.
std::vector<std::string> rebaseImageNames(const std::vector<std::string>& names,
                                          const std::vector<std::string>& filesThen,
                                          const std::vector<std::string>& filesNow);

} // namespace vt
