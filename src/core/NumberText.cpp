#include "veltrano/core/NumberText.h"

#include "veltrano/core/Error.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vt {

std::string formatInt(long long v) { return std::to_string(v); }

std::string formatFloat(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    std::string s(buf);
    // The C library writes the separator of the "C" locale, which is ".".
    for (auto& c : s)
        if (c == ',') c = '.';
    // Exponent forms from printf ("1e-05") keep two exponent digits; write
    // them as the general form does ("1E-5").
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        int exp = std::atoi(s.c_str() + e + 1);
        s = mant + "E" + (exp < 0 ? "-" : "+") + std::to_string(std::abs(exp));
    }
    if (s == "-0") s = "0";
    return s;
}

long double roundHalfEven(long double v, int decimals) {
    long double scale = std::pow(10.0L, decimals);
    long double y = v * scale;
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(y);
    std::fesetround(old);
    return r / scale;
}

long long roundToInt(long double v) {
    // Values read from damaged files can be NaN or beyond any integer: NaN
    // gives 0, the others the nearest end of the range.
    if (std::isnan(v)) return 0;
    constexpr long double kLimit = 9223372036854775807.0L; // 2^63 - 1, exact in extended precision
    if (v >= kLimit) return std::numeric_limits<long long>::max();
    if (v <= -kLimit - 1) return std::numeric_limits<long long>::min();
    int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(v);
    std::fesetround(old);
    return static_cast<long long>(r);
}

static std::string trimmed(const std::string& t) {
    std::size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return t.substr(a, b - a);
}

bool tryParseInt(const std::string& text, int& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool neg = false;
    if (t[0] == '-' || t[0] == '+') {
        neg = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    long long v = 0;
    if (t[i] == '$') { // hexadecimal form accepted by the integer conversion
        ++i;
        if (i >= t.size()) return false;
        for (; i < t.size(); ++i) {
            char c = t[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            v = v * 16 + d;
            if (v > 0xFFFFFFFFLL) return false;
        }
        if (v > std::numeric_limits<int>::max()) v -= 0x100000000LL;
        out = static_cast<int>(neg ? -v : v);
        return true;
    }
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(v);
    return true;
}

bool tryParseFloat(const std::string& text, long double& out) {
    std::string t = trimmed(text);
    if (t.empty()) return false;
    // Digits, one optional sign, one optional ".", an optional exponent.
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') ++i;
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
    errno = 0;
    char* end = nullptr;
    long double v = std::strtold(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return false;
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
