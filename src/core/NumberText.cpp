#include "veltrano/core/NumberText.h"

#include "veltrano/core/Error.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace vt {

std::string formatInt(long long v) { return std::string(std::string_view(IntText(v))); }

std::string formatFloat(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    std::string s(buf, end);
    // The general form writes its exponent with at least two digits ("1e-05");
    // the program writes it as "1E-5".
    auto e = s.find('e');
    if (e != std::string::npos) {
        int exp = std::atoi(s.c_str() + e + 1);
        s = s.substr(0, e) + "E" + (exp < 0 ? "-" : "+") + std::to_string(std::abs(exp));
    }
    return s;
}

namespace {
// The integer nearest to y, ties to even, whatever the caller's rounding
// mode, which is left as it was.
long double nearestInteger(long double y) {
    int old = std::fegetround();
    if (old != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(y);
    if (old != FE_TONEAREST) std::fesetround(old);
    return r;
}
} // namespace

long double roundHalfEven(long double v, int decimals) {
    long double scale = std::pow(10.0L, decimals);
    return nearestInteger(v * scale) / scale;
}

long long roundToInt(long double v) {
    // Values read from damaged files can be NaN or beyond any integer: NaN
    // gives 0, the others the nearest end of the range.
    if (std::isnan(v)) return 0;
    constexpr long double kLimit = 9223372036854775807.0L; // 2^63 - 1, exact in extended precision
    if (v >= kLimit) return std::numeric_limits<long long>::max();
    if (v <= -kLimit - 1) return std::numeric_limits<long long>::min();
    return static_cast<long long>(nearestInteger(v));
}

static std::string_view trimmed(std::string_view t) {
    std::size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return t.substr(a, b - a);
}

bool tryParseInt(const std::string& text, int& out) {
    std::string_view t = trimmed(text);
    bool neg = false;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        neg = t[0] == '-';
        t.remove_prefix(1);
    }
    // "$" starts the hexadecimal form the integer conversion accepts: 32 bits,
    // read as a signed integer.
    bool hex = !t.empty() && t[0] == '$';
    if (hex) t.remove_prefix(1);
    if (t.empty() || t[0] == '-' || t[0] == '+') return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, hex ? 16 : 10);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    if (hex) {
        if (v > 0xFFFFFFFFLL) return false;
        if (v > std::numeric_limits<int>::max()) v -= 0x100000000LL;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(v);
    return true;
}

bool tryParseFloat(const std::string& text, long double& out) {
    std::string_view t = trimmed(text);
    // Digits, one optional sign, one optional ".", an optional exponent: no
    // infinities, NaNs or hexadecimal forms.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digits = false, dot = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !dot) dot = true;
        else break;
    }
    if (!digits) return false;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return false;
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) expDigits = true;
        if (!expDigits || i != t.size()) return false;
    }
    if (t[0] == '+') t.remove_prefix(1); // the standard conversion takes a minus only
    long double v = 0;
    // A value beyond what long double holds (overflow, or a magnitude too
    // small for a normal number) is no number a field can take either.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

int parseInt(const std::string& text) {
    int v;
    if (!tryParseInt(text, v)) throw ConversionError("'" + text + "' is not a valid integer value");
    return v;
}

long double parseFloat(const std::string& text) {
    long double v;
    if (!tryParseFloat(text, v)) throw ConversionError("'" + text + "' is not a valid floating point value");
    return v;
}

} // namespace vt
