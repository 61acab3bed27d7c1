#pragma once
// How a field's shown value becomes the value a file holds, and back: one
// codec per field family, used by every reader and writer (the game's files,
// team files, camera sets, performance files, the defaults, the preview and
// the command-line dump). A value the file form cannot hold (beyond the
// field's range, not finite, a letter outside the game's code page) is a
// ConversionError naming the field in human words and what it accepts;
// nothing is clipped, wrapped or cut inside a letter on the way.
//
// Numbers: file value = (shown - offset - roundedOffset) / scale. Integer
// forms show the file value's quotient truncated towards zero; float forms
// show scale * file + roundedOffset rounded to `decimals` (halves to even),
// plus offset. Angles wrap to the same angle instead of being refused.
// Texts: the game's text slots hold Windows-1252 (one byte a letter); the
// store holds UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class ParameterStore;

enum class FileForm { UInt8, Int16, UInt16, Float32, Text };

struct FieldCodec {
    FileForm form = FileForm::Int16;
    long double scale = 1;
    long double offset = 0;        // added to the shown value after rounding
    long double roundedOffset = 0; // added before rounding (one field has it)
    int decimals = 0;              // shown decimals; 0 shows whole numbers
    bool wraps = false;            // angles: any whole number is the same angle as one in range
    std::size_t slotBytes = 0;     // text slots: width in code-page bytes; 0 for a text without slot

    // The shown values this codec writes so that they read back as shown.
    long double minimum() const;
    long double maximum() const;
    // "-16384 to 16383" (texts: "at most 24 letters of the Western code page").
    std::string rangeText() const;

    // Number forms. `shown` is what the field holds; the result is what the
    // file holds. Raise ConversionError naming `field` (a store key) when the
    // value is not a number of the field's kind or beyond the range.
    long long fileInt(long double shown, const std::string& field) const;
    float fileFloat(long double shown, const std::string& field) const;
    // The shown text of a file value.
    std::string shownOfInt(long long file) const;
    std::string shownOfFloat(float file) const;
    // Whether a file value shows as a number within the range (a file read
    // from disk is checked with this before any of it is shown).
    bool showsInRange(long double file) const;

    // Text form: UTF-8 into the code page, cut to the slot; a letter the code
    // page cannot hold raises ConversionError naming `field`.
    std::string fileText(std::string_view utf8, const std::string& field) const;
    // The code page's bytes as UTF-8 (zero bytes removed).
    static std::string shownOfText(std::string_view bytes);
};

// The codec of a store key ("LMDEdit14", "LMDHP20", "LMDTN3", "PanelCG2");
// nullptr for a key no file holds in a codec's form.
const FieldCodec* fieldCodec(const std::string& key);
// The same, raising Error for a key without one.
const FieldCodec& codecOf(const std::string& key);

// Store field -> file value through the key's codec (ConversionError naming
// the field for a text that is not a number, a value beyond the range, a
// letter outside the code page).
long long fileInt(const ParameterStore& store, const std::string& key);
float fileFloat(const ParameterStore& store, const std::string& key);
std::string fileText(const ParameterStore& store, const std::string& key);
// The shown value of a store field, checked against its codec's range
// (whole numbers; angles as typed).
long long checkedShownInt(const ParameterStore& store, const std::string& key);
// The same through another codec than the key's own (a T-cam value read into
// a camera record), naming the key's field.
long long fileIntAs(const FieldCodec& codec, const ParameterStore& store, const std::string& key);

// File value -> store field text.
void showFileInt(ParameterStore& store, const std::string& key, long long file);
void showFileFloat(ParameterStore& store, const std::string& key, float file);
void showFileText(ParameterStore& store, const std::string& key, std::string_view bytes);

// The text of a value in the field's units at the field's decimals (whole
// numbers for integer forms); the shortest form for a key without a codec.
std::string shownText(const std::string& key, long double shown);

// The text a field shows after its value went through its file: numbers
// reformatted from the file value, texts in the code page cut to the slot.
std::string fittedText(const std::string& key, const std::string& shownText);
// After the files were written: every field with a codec shows what its file
// now holds (a helmet typed as 12.7 shows 13, a long name its cut form).
// Fields whose text does not convert are left as they are.
void showWhatFilesHold(ParameterStore& store);

// A carshape name (UTF-8) as the game's files hold it: the executable's
// 32-byte slots, team files and the archive's entry names. Code-page bytes,
// cut to the slot's 32 bytes when `cutToSlot`; a letter the code page cannot
// hold raises ConversionError naming the team's carshape field (team 0-10).
std::string carshapeFileText(std::string_view utf8, int team, bool cutToSlot);

} // namespace vt
