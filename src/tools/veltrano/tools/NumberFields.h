#pragma once
// Which fields of the window hold numbers, and of which kind: the one table
// that the key filter of the fields, the window's mark on a failed field and
// the checks over every key read. A number field is converted as an integer
// or as a decimal where its value is used; its text is valid when that
// conversion succeeds.
#include <string>

namespace vt {

enum class NumberKind { None, Integer, Decimal };

// The kind of number a store key holds; None for names, captions and every
// key that holds no number. Keys compare without regard to letter case.
NumberKind numberKind(const std::string& key);
// True when the text is a value the field can use: any text in a field that
// holds no number; in a number field a number of its kind (not the empty
// text, not "-").
bool validFieldText(const std::string& key, const std::string& text);

} // namespace vt
