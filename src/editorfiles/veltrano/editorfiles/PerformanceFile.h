#pragma once
// Performance files: the competitive data of the whole field (names, power,
// failure values, gears, tyre brands, driver numbers, abilities and
// variations) in the two text formats other editors of the game share: the
// text file ("txt", "** RE3veru - Performance File **", version 213) and
// the sectioned file ("g4p"). Lines end with CR LF.
//
// A text file's "Performance=" line holds race power, qualifying power and
// failure value, in that order, both when written and when read.
#include "veltrano/core/GameTables.h"

#include <array>
#include <string>
#include <vector>

namespace vt {

class Editor;
class ParameterStore;

// Copies the team and driver values from the store into the tables in their
// raw forms through their codecs. Raises ConversionError naming the field
// for a text that is not a number, a value beyond the field's range or a
// letter outside the game's code page; the tables are then unchanged.
void performanceToTables(Editor& ed);
// 1 for each team on Michelin (brand position 1), 0 otherwise.
std::array<int, kTeams> michelinFlags(const ParameterStore& store);

// The files' contents in the game's code page, every line ended with CR LF.
std::string textPerformanceFile(const GameTables& tables, const std::array<int, kTeams>& tyreFlags);
std::string sectionedPerformanceFile(const GameTables& tables);

// The value of a "key=value" line: the text after the first "=", trailing
// blanks removed ("" when the line has no "=").
std::string readg4p(const std::string& line);

// The comma-separated fields of a value, taken one at a time.
class FieldBuffer {
public:
    explicit FieldBuffer(std::string value) : rest_(std::move(value)) {}
    // readperf: the text up to the next "," (consumed); the last field is the
    // rest with trailing blanks removed. Leading blanks are kept; an
    // exhausted buffer gives empty fields.
    std::string next();

private:
    std::string rest_;
    std::size_t pos_ = 0; // where the unread part of rest_ begins
};

// Splits a file's text into lines (CR LF or LF); a final line end ends the
// last line rather than starting an empty one.
std::vector<std::string> splitLines(const std::string& text);

// Reads a text performance file's lines into the store. Returns whether it
// had a "[File" section (the mark of a performance file). Raises FormatError
// naming the file when it ends inside a team block, tyre or gear section,
// ConversionError for a tyre flag or gear count that is not an integer.
bool readTextPerformanceFile(Editor& ed, const std::string& path, const std::vector<std::string>& lines);
// Reads a sectioned file by line position. Raises FormatError naming the
// file when it ends early, ConversionError for a power or gear count that
// is not an integer; values set before stay.
void readSectionedPerformanceFile(Editor& ed, const std::string& path, const std::vector<std::string>& lines);

// The menu commands "Load Performance File" and "Save Performance file".
void loadPerformanceFile(Editor& ed);
// What Load Performance File does with the file chosen.
void loadPerformanceFileAt(Editor& ed, const std::string& path);
void savePerformanceFile(Editor& ed);

} // namespace vt
