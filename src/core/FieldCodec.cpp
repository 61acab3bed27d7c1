/*
 * Converts each editor field between the text shown in the store and the value written to the
 * game's files. fieldCodec maps a store key, split into family and index, to one of the static
 * FieldCodec descriptions. Each description gives the file form (8- or 16-bit integer, 32-bit
 * float or code-page text), the scale and offsets, the decimals shown and whether an angle wraps.
 * Writing parses the shown text, checks it against the range the file form allows and scales it;
 * reading scales back and formats. Failures throw ConversionError carrying the field key, and
 * fittedText and showWhatFilesHold use the round trip to show exactly what a file would hold.
 */
#include "veltrano/core/FieldCodec.h"

#include "veltrano/core/CodePage.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FieldNames.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/NoCaseName.h"
#include "veltrano/core/ParameterStore.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vt {

namespace {
using F = FileForm;

// Float fields keep their shown value through float32's 24-bit mantissa
// when it stays below 10^6 units of its last decimal.
long double floatLimit(int decimals) { return decimals == 0 ? 1e6L : decimals == 1 ? 1e5L : 1e4L; }

// These are the raw limits of each integer form: Int16 spans -32768 to 32767, UInt8 spans 0 to
// 255, and UInt16 falls to the last case, 0 to 65535.
long double formMinimum(F f) { return f == F::Int16 ? -32768 : 0; }
long double formMaximum(F f) { return f == F::UInt8 ? 255 : f == F::Int16 ? 32767 : 65535; }

// Camera record words: X, Y, Z doubled; angles in 1/182 degree; details as shown.
const FieldCodec kCameraPosition{F::Int16, 2};
// This is the only codec here that wraps, so any whole number is accepted and folded into
// -180..180.
const FieldCodec kCameraAngle{F::Int16, 182, 0, 0, 0, true};
const FieldCodec kCameraDetail{F::Int16};
const FieldCodec kTcamY{F::Int16, 2, 160};
const FieldCodec kTcamZ{F::Int16, 2, -122};
const FieldCodec kHelmet{F::Float32, 100};
const FieldCodec kExternalWheel{F::Float32, 200, 0, 0, 1};
const FieldCodec kTyrePosition{F::Float32, 100};
// Indexed by lmdSW 0..2 for the steering wheel, and by lmdDB 0..2 at positions 3..5 for the
// dashboard, as fieldCodec picks them.
const FieldCodec kCockpit[6] = {
    {F::Float32, 100, 0, 0, 1},   // steering wheel X
    {F::Float32, 100, 90, 0, 1},  // steering wheel Y
    {F::Float32, 100, 0, 0, 1},   // steering wheel Z
    {F::Float32, 200, 0, 0.6L, 1}, // dashboard X
    {F::Float32, 100, 63, 0, 1},  // dashboard Y
    {F::Float32, 200, 3, 0, 1},   // dashboard Z
};
const FieldCodec kPower{F::UInt16, 1, 32817};
const FieldCodec kWord{F::UInt16};
const FieldCodec kByte{F::UInt8};
const FieldCodec kTeamName{F::Text, 1, 0, 0, 0, false, 13};
const FieldCodec kDriverName{F::Text, 1, 0, 0, 0, false, 24};
const FieldCodec kCarshapeName{F::Text, 1, 0, 0, 0, false, 32};

// The column of a camera key in a file's record; -1 for keys no file holds
// (the virtual camera, the labels, the ratio).
int cameraColumn(int n) {
    // Keys 1..100 run ten to a column: key 37 gives (37-1)/10 = 3.
    if (n >= 1 && n <= 100) return (n - 1) / 10;
    if (n == 101 || n == 102) return 0;
    // Keys from 105 or 106 step by ten, one column per step, so 125 gives column 2 and 136 gives
    // column 3. Keys 103, 104, 107 and 114 fall through to -1.
    if (n >= 105 && n <= 196 && (n - 105) % 10 == 0) return (n - 105) / 10;
    if (n >= 106 && n <= 196 && (n - 106) % 10 == 0) return (n - 106) / 10;
    return -1;
}

const FieldCodec* cameraCodec(int n) {
    int k = cameraColumn(n);
    if (k < 0 || k > 9) return nullptr;
    // Columns 0-2 hold positions, columns 3-5 hold angles and columns 6-9 hold the detail words.
    return k <= 2 ? &kCameraPosition : k <= 5 ? &kCameraAngle : &kCameraDetail;
}

// Every refusal names the field in plain words, states the allowed range, and carries the raw key
// so that the caller can point at the field.
[[noreturn]] void refuse(const std::string& field, const std::string& what, const FieldCodec& c) {
    throw ConversionError(fieldName(field) + ": " + what + " (allowed: " + c.rangeText() + ")", field);
}

bool isInteger(F f) { return f != F::Float32 && f != F::Text; }

// The shown text as the field's kind of number.
long double parseShown(const FieldCodec& c, const std::string& text, const std::string& field) {
    // Integer forms accept only integer text, so '1.5' is refused here before any range check.
    if (isInteger(c.form)) {
        int v;
        if (!tryParseInt(text, v)) refuse(field, "'" + text + "' is not a valid integer value", c);
        return v;
    }
    long double v;
    if (!tryParseFloat(text, v)) refuse(field, "'" + text + "' is not a valid floating point value", c);
    return v;
}

std::string shownText(const std::string& text, long double v) { return text.empty() ? formatFloat(v) : text; }

long long checkedFileInt(const FieldCodec& c, long double shown, const std::string& field, const std::string& text) {
    if (c.wraps) {
        // The same angle within -180..180 (the whole turn is 360 units).
        long double turn = 360;
        // Folding happens only past the codec's maximum. With scale 182 on Int16 the range is -180
        // to 180, so 200 becomes -160, -200 becomes 160 and 540 becomes 180, while -180 itself is
        // left alone.
        if (std::fabs(shown) > c.maximum()) {
            shown = std::fmod(shown, turn);
            if (shown > turn / 2) shown -= turn;
            if (shown <= -turn / 2) shown += turn;
        }
    }
    // The comparison is negated so that NaN fails it too, including the NaN that an infinite angle
    // folds to.
    if (!(shown >= c.minimum() && shown <= c.maximum()))
        refuse(field, "'" + shownText(text, shown) + "' is out of the range of the game's numbers", c);
    // The result is rounded to the nearest integer: with scale 2 and offset 160, a shown 10 is
    // written as 180.
    return static_cast<long long>(std::llround(c.scale * shown + c.offset));
}

float checkedFileFloat(const FieldCodec& c, long double shown, const std::string& field, const std::string& text) {
    if (!(shown >= c.minimum() && shown <= c.maximum()))
        refuse(field, "'" + shownText(text, shown) + "' is out of the range of the game's numbers", c);
    // This is the inverse of shownOfFloat before rounding: both offsets are taken off and the
    // result is divided by the scale.
    return static_cast<float>((shown - c.offset - c.roundedOffset) / c.scale);
}
} // namespace

// For integer forms the range is the raw limits mapped back through offset and scale, rounded
// inward. Scale 2 with offset 0 on Int16 gives -16384..16383, and scale 182 gives -180..180.
long double FieldCodec::minimum() const {
    if (form == F::Float32) return -floatLimit(decimals);
    if (!isInteger(form)) return 0;
    return std::ceil((formMinimum(form) - offset) / scale);
}

long double FieldCodec::maximum() const {
    if (form == F::Float32) return floatLimit(decimals);
    if (!isInteger(form)) return 0;
    return std::floor((formMaximum(form) - offset) / scale);
}

// Text fields state a letter count instead of numbers, and wrapping angles say that they accept
// any whole number.
std::string FieldCodec::rangeText() const {
    if (form == F::Text)
        return "at most " + std::to_string(slotBytes) + " letters of the Western (Windows-1252) code page";
    std::string r = formatFloat(minimum()) + " to " + formatFloat(maximum());
    return wraps ? "any whole number; beyond " + r + " the same angle within it" : r;
}

// Fractional values are refused only for integer forms. NaN and infinities skip this test and fail
// the range check instead.
long long FieldCodec::fileInt(long double shown, const std::string& field) const {
    if (isInteger(form) && std::isfinite(shown) && shown != std::trunc(shown))
        refuse(field, "'" + formatFloat(shown) + "' is not a valid integer value", *this);
    return checkedFileInt(*this, shown, field, {});
}

float FieldCodec::fileFloat(long double shown, const std::string& field) const {
    return checkedFileFloat(*this, shown, field, {});
}

std::string FieldCodec::shownOfInt(long long file) const {
    // The quotient truncated towards zero, as the game's integer division.
    long long q = static_cast<long long>(file - static_cast<long long>(offset));
    // Offset and scale are cut to whole numbers here. File value 181 with offset 160 and scale 2
    // shows (181-160)/2 = 10, and file value -1 with scale 2 shows 0.
    long long s = static_cast<long long>(scale);
    return formatInt(q / s);
}

std::string FieldCodec::shownOfFloat(float file) const {
    // roundedOffset is added before rounding and offset after it, so offset never disturbs the
    // shown decimals.
    long double v = scale * static_cast<long double>(file) + roundedOffset;
    if (decimals == 0) return formatInt(roundToInt(v) + static_cast<long long>(offset));
    return formatFloat(roundHalfEven(v, decimals) + offset);
}

// Checks whether a raw file value would show inside the range; wrapping codecs accept any finite
// value.
bool FieldCodec::showsInRange(long double file) const {
    if (!std::isfinite(file)) return false;
    long double shown = isInteger(form) ? std::trunc((file - offset) / scale)
                                        : roundHalfEven(scale * file + roundedOffset, decimals) + offset;
    return wraps || (shown >= minimum() && shown <= maximum());
}

std::string FieldCodec::fileText(std::string_view utf8, const std::string& field) const {
    std::string refused;
    auto bytes = utf8ToCodePage(utf8, &refused);
    if (!bytes) {
        // A refused piece starting with a byte of 0xC0 or more is treated as a multi-byte UTF-8
        // character that the code page lacks; anything else is reported as unreadable input.
        bool letter = !refused.empty() && static_cast<unsigned char>(refused[0]) >= 0xC0;
        refuse(field,
               letter ? "the letter '" + refused + "' has no place in the game's code page"
                      : "the text is not readable Unicode",
               *this);
    }
    // Text longer than the slot is cut silently rather than refused, and a slot size of zero means
    // no cut.
    if (slotBytes && bytes->size() > slotBytes) bytes->resize(slotBytes);
    return std::move(*bytes);
}

// Drops every zero byte, not only trailing padding, before converting to UTF-8.
std::string FieldCodec::shownOfText(std::string_view bytes) {
    std::string kept;
    kept.reserve(bytes.size());
    for (char b : bytes)
        if (b != 0) kept.push_back(b);
    return codePageToUtf8(kept);
}

// Returns nullptr for keys whose index is negative and for keys whose family or index has no file
// form. Family names are compared without regard to case.
const FieldCodec* fieldCodec(const std::string& key) {
    const std::pair<std::string, int> split = ParameterStore::splitKey(key);
    const std::string& family = split.first;
    const int n = split.second;
    if (n < 0) return nullptr;
    auto is = [&family](std::string_view name) { return NoCaseEqual{}(family, name); };
    auto team = [n](int first, int last) { return n >= first && n <= last; };
    // pair accepts t for car 1 or the Y field, and t + 20 for car 2 or the Z field, with t in
    // 0..10.
    bool pair = team(0, 10) || team(20, 30);
    if (is("lmdedit")) return cameraCodec(n);
    // Indexes below 20 are the Y field and indexes 20..30 are the Z field.
    if (is("lmdtc")) return pair ? (n < 20 ? &kTcamY : &kTcamZ) : nullptr;
    if (is("lmdhp")) return pair ? &kHelmet : nullptr;
    if (is("lmdew")) return pair ? &kExternalWheel : nullptr;
    // lmdSW 0..2 and lmdDB 0..2 pick the first and second halves of kCockpit respectively.
    if (is("lmdsw")) return team(0, 2) ? &kCockpit[n] : nullptr;
    if (is("lmddb")) return team(0, 2) ? &kCockpit[3 + n] : nullptr;
    // Tyre positions are numbered 1..12, three per wheel.
    if (is("lmdtp")) return team(1, 12) ? &kTyrePosition : nullptr;
    if (is("lmdpq") || is("lmdpr")) return team(0, 10) ? &kPower : nullptr;
    if (is("lmdfa")) return team(0, 10) ? &kWord : nullptr;
    if (is("panelcg")) return team(0, 10) ? &kByte : nullptr;
    if (is("lmdtn") || is("lmden")) return team(0, 10) ? &kTeamName : nullptr;
    if (is("lmdnb")) return team(0, 21) ? &kByte : nullptr;
    if (is("lmdqa") || is("lmdqv") || is("lmdra") || is("lmdrv")) return team(0, 21) ? &kWord : nullptr;
    if (is("lmddn")) return team(0, 21) ? &kDriverName : nullptr;
    return nullptr;
}

// Throws a plain Error rather than a ConversionError, so Editor::guarded shows the message without
// moving the view to a field.
const FieldCodec& codecOf(const std::string& key) {
    if (const FieldCodec* c = fieldCodec(key)) return *c;
    throw Error("The field " + key + " has no file form");
}

// Reads the store text with the codec it is given, so one key's text can be written in another
// codec's form.
long long fileIntAs(const FieldCodec& c, const ParameterStore& store, const std::string& key) {
    const Entry& e = store.entry(key);
    return checkedFileInt(c, parseShown(c, e.text, e.name), e.name, e.text);
}

long long fileInt(const ParameterStore& store, const std::string& key) { return fileIntAs(codecOf(key), store, key); }

float fileFloat(const ParameterStore& store, const std::string& key) {
    const FieldCodec& c = codecOf(key);
    const Entry& e = store.entry(key);
    return checkedFileFloat(c, parseShown(c, e.text, e.name), e.name, e.text);
}

std::string fileText(const ParameterStore& store, const std::string& key) {
    const Entry& e = store.entry(key);
    return codecOf(key).fileText(e.text, e.name);
}

// Returns the shown number, not the file value. The range is checked only for codecs that do not
// wrap, so an angle of 540 comes back as 540.
long long checkedShownInt(const ParameterStore& store, const std::string& key) {
    const FieldCodec& c = codecOf(key);
    const Entry& e = store.entry(key);
    long double v = parseShown(c, e.text, e.name);
    if (!c.wraps) checkedFileInt(c, v, e.name, e.text);
    return static_cast<long long>(v);
}

void showFileInt(ParameterStore& store, const std::string& key, long long file) {
    store.setText(key, codecOf(key).shownOfInt(file));
}

void showFileFloat(ParameterStore& store, const std::string& key, float file) {
    store.setText(key, codecOf(key).shownOfFloat(file));
}

void showFileText(ParameterStore& store, const std::string& key, std::string_view bytes) {
    store.setText(key, FieldCodec::shownOfText(bytes));
}

std::string shownText(const std::string& key, long double shown) {
    const FieldCodec* c = fieldCodec(key);
    if (!c || c->form == F::Text) return formatFloat(shown);
    if (c->decimals == 0) return formatInt(roundToInt(shown));
    return formatFloat(roundHalfEven(shown, c->decimals));
}

// Round trip through the file form, turning text into what reading the file back would show. For
// example, '10.3' is refused on an integer field, and a float field is rounded to its decimals.
std::string fittedText(const std::string& key, const std::string& shown) {
    const FieldCodec& c = codecOf(key);
    if (c.form == F::Text) return FieldCodec::shownOfText(c.fileText(shown, key));
    long double v = parseShown(c, shown, key);
    if (isInteger(c.form)) return c.shownOfInt(checkedFileInt(c, v, key, shown));
    return c.shownOfFloat(checkedFileFloat(c, v, key, shown));
}

// Rewrites every text or caption field that has a codec with its round-tripped value; a field
// whose text cannot be written keeps that text.
void showWhatFilesHold(ParameterStore& store) {
    std::vector<std::pair<std::string, std::string>> changed;
    for (const Entry& e : store.entries()) {
        if ((e.kind != Kind::Text && e.kind != Kind::Caption) || !fieldCodec(e.name)) continue;
        try {
            std::string held = fittedText(e.name, e.text);
            if (held != e.text) changed.emplace_back(e.name, std::move(held));
        } catch (const ConversionError&) {
            // Not written: the field keeps its text.
        }
    }
    // Changes are applied after the walk over entries(), so the store is only written once the
    // walk is done. Captions are set as captions.
    for (const auto& [k, text] : changed) {
        if (store.entry(k).kind == Kind::Caption) store.setCaption(k, text);
        else store.setText(k, text);
    }
}

// The cut conversion always runs, so text the code page cannot hold is refused under the key
// lmdSlot<team> even when the uncut text is returned. The second conversion works on text the
// first one already accepted.
std::string carshapeFileText(std::string_view utf8, int team, bool cutToSlot) {
    std::string cut = kCarshapeName.fileText(utf8, "lmdSlot" + std::to_string(team));
    return cutToSlot ? cut : *utf8ToCodePage(utf8);
}

} // namespace vt
