#include "veltrano/core/PrintableText.h"

#include "veltrano/core/Utf8.h"

#include <cstdint>

namespace vt {

namespace {
void escapeByte(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
}

// The length of the valid UTF-8 sequence starting at text[i], 0 when the
// bytes there are not one (overlong forms and surrogates included).
std::size_t utf8Length(std::string_view text, std::size_t i) {
    auto [cp, n] = nextUtf8(text, i);
    if (n < 2 || (cp >= 0x80 && cp <= 0x9F)) return 0; // C1 controls (CSI among them)
    return n;
}
} // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) escapeByte(out, c);
        else if (c < 0x80) out.push_back(static_cast<char>(c));
        else if (std::size_t n = utf8Length(text, i); n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        } else {
            escapeByte(out, c);
        }
        ++i;
    }
    return out;
}

} // namespace vt
