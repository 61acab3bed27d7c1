#include "veltrano/core/NumberText.h"

#include "veltrano/core/Error.h"

#include <cerrno>
#include <charconv>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <limits>
#include <string_view>

namespace vt {

std::string formatInt(long long v) { return std::string(std::string_view(IntText(v))); }

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// v as a long long when v is a whole number of magnitude below 2^62. On the
// x87 format this reads the bits: a truncating conversion would switch the
// FPU's rounding mode and back, which costs more than all the rest here.
bool wholeNumber(long double v, long long& out) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
        unsigned char raw[sizeof(long double)];
        std::memcpy(raw, &v, sizeof raw);
        std::uint64_t m = 0;
        std::uint16_t se = 0;
        std::memcpy(&m, raw, 8);
        std::memcpy(&se, raw + 8, 2);
        int e = (se & 0x7FFF) - 16383; // v = m * 2^(e - 63)
        if (m == 0) { // zero of either sign (the bits of a normal number start with a one)
            if ((se & 0x7FFF) != 0) return false;
            out = 0;
            return true;
        }
        if (!(m >> 63) || e < 0 || e > 61) return false;
        int shift = 63 - e;
        if (m & ((std::uint64_t{1} << shift) - 1)) return false; // a fraction
        auto w = static_cast<long long>(m >> shift);
        out = (se & 0x8000) ? -w : w;
        return true;
    } else {
        if (!(std::fabs(v) < 4611686018427387904.0L)) return false;
        auto w = static_cast<long long>(v);
        if (static_cast<long double>(w) != v) return false;
        out = w;
        return true;
    }
}

// The C library's general form with 15 significant digits, for the values
// the fast path does not take.
std::string printfGeneral(long double v) {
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

// |v| rounded to 15 significant digits, exactly as printf rounds (to nearest,
// ties to even, on the exact binary value), by integer arithmetic on the
// 64-bit significand: digits * 10^(exp10 - 14). Takes magnitudes from about
// 1e-5 up to 1e15; false for the others.
bool roundTo15Digits(long double a, std::uint64_t& digits, int& exp10) {
    std::uint64_t m = 0;
    int e2 = 0; // a = m * 2^(e2 - 64), 2^(e2 - 1) <= a < 2^e2
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
        // x87 extended: 64-bit significand with its leading one, 15-bit biased exponent.
        unsigned char raw[sizeof(long double)];
        std::memcpy(raw, &a, sizeof raw);
        std::uint16_t se = 0;
        std::memcpy(&m, raw, 8);
        std::memcpy(&se, raw + 8, 2);
        int biased = se & 0x7FFF;
        if (biased == 0 || !(m >> 63)) return false; // subnormal
        e2 = biased - 16383 + 1;
    } else {
        long double f = std::frexp(a, &e2); // a = f * 2^e2, 0.5 <= f < 1
        if (std::numeric_limits<long double>::digits > 64) return false;
        m = static_cast<std::uint64_t>(std::ldexp(f, 64));
    }
    int shift = 64 - e2; // a = m / 2^shift
    if (shift < 0 || shift > 127) return false;
    // log10(a) lies within one of (e2 - 1) * log10(2); 78913 / 2^18 is log10(2)
    // to six digits, and the shift rounds toward minus infinity.
    int x = ((e2 - 1) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int p = 14 - x;
        if (p < 0 || p > 19) return false;
        Wide num = static_cast<Wide>(m) * kPow10[p];
        Wide q = shift == 0 ? num : num >> shift;
        if (q >= kPow10[15]) {
            ++x;
            continue;
        }
        if (q < kPow10[14]) {
            --x;
            continue;
        }
        if (shift > 0) {
            Wide rem = num - (q << shift);
            Wide half = static_cast<Wide>(1) << (shift - 1);
            if (rem > half || (rem == half && (q & 1))) ++q;
        }
        if (q == kPow10[15]) { // 9.99...95 rounds up to the next power of ten
            q = kPow10[14];
            ++x;
        }
        digits = static_cast<std::uint64_t>(q);
        exp10 = x;
        return true;
    }
    return false;
}

} // namespace

std::string formatFloat(long double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    // A whole number below 10^15 has at most 15 digits: printed as they are,
    // in any rounding mode (most values the program shows are whole).
    if (long long whole; std::fabs(v) < 1e15L && wholeNumber(v, whole)) return formatInt(whole);
    std::uint64_t n = 0;
    int x = 0;
    // printf follows the rounding mode; the fast path rounds to nearest only.
    if (std::fegetround() != FE_TONEAREST || !roundTo15Digits(std::fabs(v), n, x)) return printfGeneral(v);
    char d[16];
    for (int i = 14; i >= 0; --i, n /= 10) d[i] = static_cast<char>('0' + n % 10);
    int last = 14; // the last significant digit
    while (last > 0 && d[last] == '0') --last;
    char out[40];
    int o = 0;
    if (v < 0) out[o++] = '-';
    if (x < -4 || x >= 15) {
        out[o++] = d[0];
        if (last > 0) {
            out[o++] = '.';
            for (int i = 1; i <= last; ++i) out[o++] = d[i];
        }
        out[o++] = 'E';
        out[o++] = x < 0 ? '-' : '+';
        int ax = x < 0 ? -x : x;
        if (ax >= 10) out[o++] = static_cast<char>('0' + ax / 10);
        out[o++] = static_cast<char>('0' + ax % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i) out[o++] = d[i];
        if (last > x) {
            out[o++] = '.';
            for (int i = x + 1; i <= last; ++i) out[o++] = d[i];
        }
    } else {
        out[o++] = '0';
        out[o++] = '.';
        for (int i = -1; i > x; --i) out[o++] = '0';
        for (int i = 0; i <= last; ++i) out[o++] = d[i];
    }
    return std::string(out, static_cast<std::size_t>(o));
}

namespace {
// The integer nearest to y, ties to even, in the round-to-nearest mode.
long double nearestInteger(long double y) {
    if constexpr (std::numeric_limits<long double>::digits == 64) {
        // Adding 2^63 leaves no bits below the units: the addition rounds.
        constexpr long double kTwo63 = 9223372036854775808.0L;
        long double a = std::fabs(y);
        if (!(a < kTwo63)) return y; // already whole, or NaN
        long double r = (a + kTwo63) - kTwo63;
        return std::copysign(r, y);
    } else {
        return std::nearbyintl(y);
    }
}

// nearestInteger whatever the caller's rounding mode, leaving it as it was.
long double nearestIntegerAnyMode(long double y) {
    int old = std::fegetround();
    if (old == FE_TONEAREST) return nearestInteger(y);
    std::fesetround(FE_TONEAREST);
    long double r = std::nearbyintl(y);
    std::fesetround(old);
    return r;
}
} // namespace

long double roundHalfEven(long double v, int decimals) {
    long double scale =
        decimals >= 0 && decimals < 20 ? static_cast<long double>(kPow10[decimals]) : std::pow(10.0L, decimals);
    return nearestIntegerAnyMode(v * scale) / scale;
}

long long roundToInt(long double v) {
    // Values read from damaged files can be NaN or beyond any integer: NaN
    // gives 0, the others the nearest end of the range.
    if (std::isnan(v)) return 0;
    constexpr long double kLimit = 9223372036854775807.0L; // 2^63 - 1, exact in extended precision
    if (v >= kLimit) return std::numeric_limits<long long>::max();
    if (v <= -kLimit - 1) return std::numeric_limits<long long>::min();
    long double r = nearestIntegerAnyMode(v);
    if (long long whole; wholeNumber(r, whole)) return whole;
    return static_cast<long long>(r);
}

static std::string_view trimmed(std::string_view t) {
    std::size_t a = 0, b = t.size();
    while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
    while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
    return t.substr(a, b - a);
}

namespace {
// Texts of plain decimals ("-12.375", "5.", ".5") with at most 19 significant
// digits: the digits are an exact integer and the power of ten is exact, so
// one division rounds the quotient once, correctly, to the same value the C
// library's conversion gives (which also rounds correctly). False for every
// other text.
bool plainDecimal(std::string_view t, long double& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    std::uint64_t n = 0;
    int significant = 0, fraction = 0;
    bool dot = false, digits = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digits = true;
        if (n != 0 || c != '0') ++significant;
        if (significant > 19) return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
        if (dot) ++fraction;
    }
    if (!digits || fraction > 19) return false;
    long double v = static_cast<long double>(n); // exact: below 10^19 < 2^64
    if (neg) v = -v;
    out = fraction == 0 ? v : v / static_cast<long double>(kPow10[fraction]);
    return true;
}
} // namespace

bool tryParseInt(const std::string& text, int& out) {
    // Most texts are a few plain digits, perhaps after a minus: read at once.
    if (std::size_t n = text.size(); n - 1 < 9) {
        std::size_t i = text[0] == '-' ? 1 : 0;
        if (i < n) {
            int v = 0;
            for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
            if (i == n) {
                out = text[0] == '-' ? -v : v;
                return true;
            }
        }
    }
    std::string_view t = trimmed(text);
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
    std::string_view t = trimmed(text);
    if (t.empty()) return false;
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        // The division rounds in the current mode, the C library in nearest.
        if (std::fegetround() == FE_TONEAREST && plainDecimal(t, out)) return true;
    }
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
    std::string z(t); // the C library reads up to a terminating zero
    char* end = nullptr;
    long double v = std::strtold(z.c_str(), &end);
    if (end != z.c_str() + z.size()) return false;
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
