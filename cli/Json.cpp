/*
 * Writes JSON text. jsonString walks the input byte by byte, copies valid UTF-8 sequences whole,
 * and escapes quotes, backslashes and control characters. Each byte that starts no valid sequence
 * is written as the code point of the same value; jsonStringArray joins such literals with ", ".
 */
#include "Json.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/Utf8.h"

#include <cmath>
#include <cstdio>

namespace vt::cli {

std::string jsonString(const std::string& s) {
    std::string o = "\"";
    o.reserve(s.size() + 2);
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // The code takes a length of 0 to mean that no valid sequence starts at i.
            std::size_t n = nextUtf8(s, i).length;
            if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
                // A C1 control (a terminal may take U+009B for an escape): written escaped.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(s[i + 1]));
                o += buf;
                i += 2;
            } else if (n) {
                o.append(s, i, n);
                i += n;
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            } else {
                o.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
    o += "\"";
    return o;
}

std::string jsonNumber(long double v) {
    // JSON has no form for NaN or the infinities.
    if (!std::isfinite(v)) return "null";
    return formatFloat(v);
}

std::string jsonStringArray(const std::vector<std::string>& items) {
    std::string o = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) o += ", ";
        o += jsonString(items[i]);
    }
    return o + "]";
}

} // namespace vt::cli
