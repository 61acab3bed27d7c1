#include "veltrano/core/WineRegistry.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

#include <filesystem>
#include <sstream>

namespace vt {

namespace {

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses a quoted string starting at s[i] == '"' up to its closing quote,
// decoding Wine's escapes. Returns false when the quote is not closed.
bool parseQuoted(const std::string& s, std::size_t& i, std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    out.clear();
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i >= s.size()) return false;
        char e = s[i++];
        switch (e) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'a': out.push_back('\a'); break;
        case 'b': out.push_back('\b'); break;
        case 'e': out.push_back('\x1b'); break;
        case 'f': out.push_back('\f'); break;
        case 'v': out.push_back('\v'); break;
        case 'x': {
            unsigned v = 0;
            int n = 0;
            while (n < 4 && i < s.size() && hexDigit(s[i]) >= 0) {
                v = v * 16 + static_cast<unsigned>(hexDigit(s[i]));
                ++i;
                ++n;
            }
            if (n == 0) out.push_back('x');
            else appendUtf8(out, v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned v = static_cast<unsigned>(e - '0');
                int n = 1;
                while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                    v = v * 8 + static_cast<unsigned>(s[i] - '0');
                    ++i;
                    ++n;
                }
                appendUtf8(out, v);
            } else {
                out.push_back(e); // \\ and \" and anything else stand for themselves
            }
        }
    }
    return false;
}

// hex(1): comma-separated bytes of a UTF-16LE string, possibly continued on
// following lines with a trailing backslash.
std::string decodeHexUtf16(const std::string& list) {
    std::vector<unsigned> bytes;
    std::size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ',' || list[i] == ' ' || list[i] == '\t' || list[i] == '\\')) ++i;
        if (i + 1 < list.size() + 1 && i < list.size()) {
            int a = hexDigit(list[i]);
            int b = i + 1 < list.size() ? hexDigit(list[i + 1]) : -1;
            if (a < 0) { ++i; continue; }
            if (b < 0) { bytes.push_back(static_cast<unsigned>(a)); i += 1; }
            else { bytes.push_back(static_cast<unsigned>(a * 16 + b)); i += 2; }
        }
    }
    std::string out;
    for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
        unsigned cu = bytes[k] | (bytes[k + 1] << 8);
        if (cu == 0) break;
        if (cu >= 0xD800 && cu < 0xDC00 && k + 3 < bytes.size()) {
            unsigned lo = bytes[k + 2] | (bytes[k + 3] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                appendUtf8(out, 0x10000 + ((cu - 0xD800) << 10) + (lo - 0xDC00));
                k += 2;
                continue;
            }
        }
        appendUtf8(out, cu);
    }
    return out;
}

// Key paths in sections use "\\" between components; values are looked up
// with single backslashes. Both are folded to lower case, single "\".
std::string normaliseKey(const std::string& k) {
    std::string out;
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (k[i] == '\\') {
            while (i + 1 < k.size() && k[i + 1] == '\\') ++i;
            if (!out.empty() && out.back() != '\\') out.push_back('\\');
        } else {
            out.push_back(k[i]);
        }
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return toLower(out);
}

} // namespace

WineRegistry WineRegistry::parse(const std::string& text, const std::string& source) {
    WineRegistry reg;
    std::vector<std::string> lines;
    {
        std::string cur;
        for (char c : text) {
            if (c == '\n') {
                if (!cur.empty() && cur.back() == '\r') cur.pop_back();
                lines.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(c);
            }
        }
        if (!cur.empty()) lines.push_back(cur);
    }
    if (lines.empty() || lines[0].rfind("WINE REGISTRY Version 2", 0) != 0)
        throw FormatError(source + ": not a Wine registry file");
    std::map<std::string, std::string>* current = nullptr;
    for (std::size_t li = 1; li < lines.size(); ++li) {
        std::string line = lines[li];
        // Continuation lines of hex values end with a backslash.
        while (!line.empty() && line.back() == '\\' && li + 1 < lines.size()) {
            line.pop_back();
            line += lines[++li];
        }
        if (line.empty()) continue;
        if (line[0] == '#') {
            if (line.rfind("#arch=win64", 0) == 0) reg.win64_ = true;
            continue;
        }
        if (line[0] == ';') continue;
        if (line[0] == '[') {
            // [Key\\Path] timestamp: the name may contain "]" only escaped.
            std::size_t end = std::string::npos;
            for (std::size_t k = 1; k < line.size(); ++k) {
                if (line[k] == '\\' && k + 1 < line.size()) { ++k; continue; }
                if (line[k] == ']') { end = k; break; }
            }
            if (end == std::string::npos) { current = nullptr; continue; }
            std::string name = line.substr(1, end - 1);
            current = &reg.keys_[normaliseKey(name)];
            continue;
        }
        if (!current) continue;
        std::size_t i = 0;
        std::string name;
        if (line[0] == '@') {
            name = "";
            i = 1;
        } else if (line[0] == '"') {
            if (!parseQuoted(line, i, name)) continue;
        } else {
            continue;
        }
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            if (!parseQuoted(line, i, value)) continue;
        } else if (line.compare(i, 4, "str:") == 0) {
            i += 4;
            if (!parseQuoted(line, i, value)) continue;
        } else if (line.compare(i, 6, "str(2)") == 0 && line.compare(i + 6, 1, ":") == 0) {
            i += 7;
            if (!parseQuoted(line, i, value)) continue;
        } else if (line.compare(i, 7, "hex(1):") == 0 || line.compare(i, 7, "hex(2):") == 0) {
            value = decodeHexUtf16(line.substr(i + 7));
        } else {
            continue; // dword, binary and other forms carry no text
        }
        (*current)[toLower(name)] = value;
    }
    return reg;
}

std::optional<WineRegistry> WineRegistry::load(const std::string& path) {
    if (!fileExists(path)) return std::nullopt;
    try {
        Bytes b = readFile(path);
        return parse(std::string(b.begin(), b.end()), path);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<std::string> WineRegistry::value(const std::string& keyPath, const std::string& name) const {
    auto k = keys_.find(normaliseKey(keyPath));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(toLower(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}


std::optional<std::string> windowsToLinuxPath(const std::string& prefix, const std::string& win) {
    if (win.size() < 2 || win[1] != ':') {
        if (!win.empty() && win[0] == '/') return win; // already a Unix path
        return std::nullopt;
    }
    char letter = static_cast<char>(win[0] >= 'A' && win[0] <= 'Z' ? win[0] - 'A' + 'a' : win[0]);
    std::string link = prefix + "/dosdevices/" + std::string(1, letter) + ":";
    std::error_code ec;
    std::filesystem::path target = std::filesystem::canonical(link, ec);
    std::string base;
    if (ec) {
        if (letter == 'c') base = prefix + "/drive_c";
        else return std::nullopt;
    } else {
        base = target.string();
    }
    std::string rest = win.substr(2);
    return resolveCaseInsensitive(joinPath(base, rest));
}

std::optional<std::string> gameFolderFromWinePrefix(const std::string& prefix) {
    auto reg = WineRegistry::load(prefix + "/system.reg");
    if (!reg) return std::nullopt;
    const std::string plain = "Machine\\Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir";
    const std::string wow = "Machine\\Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir";
    // system.reg's sections are relative to HKEY_LOCAL_MACHINE; accept both forms.
    auto lookup = [&](const std::string& k) -> std::optional<std::string> {
        if (auto v = reg->value(k.substr(8), "Directory")) return v;
        return reg->value(k, "Directory");
    };
    std::optional<std::string> dir;
    if (reg->win64()) {
        dir = lookup(wow);
        if (!dir) dir = lookup(plain);
    } else {
        dir = lookup(plain);
        if (!dir) dir = lookup(wow);
    }
    if (!dir) return std::nullopt;
    return windowsToLinuxPath(prefix, *dir);
}

} // namespace vt
