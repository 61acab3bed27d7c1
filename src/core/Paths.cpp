#include "veltrano/core/Paths.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <unordered_map>

namespace fs = std::filesystem;

namespace vt {

std::string toLower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

namespace {
struct FoldRow {
    char32_t first, last; // letters first, first + step, ... up to last
    std::int32_t delta;   // distance to their upper-case letters
    std::uint32_t step;
};
constexpr FoldRow kFoldRows[] = {
#include "CaseFoldTable.inc"
};

char32_t foldLetter(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    auto row = std::upper_bound(std::begin(kFoldRows), std::end(kFoldRows), c,
                                [](char32_t v, const FoldRow& r) { return v < r.first; });
    if (row == std::begin(kFoldRows)) return c;
    --row;
    if (c > row->last || (c - row->first) % row->step != 0) return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + row->delta);
}

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
} // namespace

std::string foldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(static_cast<char>(foldLetter(b0)));
            ++i;
            continue;
        }
        // Two- and three-byte letters (the plane Wine folds); anything else,
        // a four-byte letter or a byte that is not UTF-8, as it stands.
        const auto b1 = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        const auto b2 = i + 2 < s.size() ? static_cast<unsigned char>(s[i + 2]) : 0;
        if (b0 >= 0xC2 && b0 <= 0xDF && continuation(b1)) {
            appendUtf8(out, foldLetter(static_cast<char32_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F))));
            i += 2;
            continue;
        }
        if (b0 >= 0xE0 && b0 <= 0xEF && continuation(b1) && continuation(b2)) {
            const char32_t c = static_cast<char32_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                appendUtf8(out, foldLetter(c));
                i += 3;
                continue;
            }
        }
        out.push_back(static_cast<char>(b0));
        ++i;
    }
    return out;
}

bool iequals(const std::string& a, const std::string& b) { return foldCase(a) == foldCase(b); }

static bool isSep(char c) { return c == '/' || c == '\\'; }

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (isSep(c)) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

std::string toSlashes(const std::string& path) {
    std::string s = path;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::string joinPath(const std::string& folder, const std::string& relative) {
    std::string f = toSlashes(folder);
    std::string r = toSlashes(relative);
    while (!r.empty() && r.front() == '/') r.erase(r.begin());
    if (f.empty()) return r;
    if (f.back() != '/') f.push_back('/');
    return f + r;
}

std::string folderPart(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string fileNamePart(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string folderOf(const std::string& path) {
    std::string f = folderPart(path);
    if (f.size() > 1 && isSep(f.back())) f.pop_back();
    return f;
}

std::string resolveCaseInsensitive(const std::string& path) {
    std::string p = toSlashes(path);
    if (p.empty()) return p;
    bool absolute = p.front() == '/';
    auto parts = splitPath(p);
    fs::path cur = absolute ? fs::path("/") : fs::path(".");
    std::string out = absolute ? "/" : "";
    bool resolving = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        if (resolving && name != "." && name != "..") {
            std::error_code ec;
            if (!fs::exists(cur / name, ec)) {
                std::string found;
                const std::string wanted = foldCase(name);
                for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
                    std::string cand = it->path().filename().string();
                    if (foldCase(cand) == wanted) {
                        found = cand;
                        break;
                    }
                }
                if (!found.empty()) name = found;
                else resolving = false;
            }
        }
        cur /= name;
        if (!out.empty() && out.back() != '/') out.push_back('/');
        out += name;
    }
    if (p.back() == '/' && (out.empty() || out.back() != '/')) out.push_back('/');
    return out;
}

} // namespace vt
