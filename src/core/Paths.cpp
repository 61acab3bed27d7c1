/*
 * Text helpers for names and paths: ASCII lower-casing, a Unicode case fold driven by a range
 * table, path splitting and joining that accept both slash and backslash, and a lookup that
 * matches each path component against the file system ignoring case. foldCase backs iequals and
 * the directory comparisons in resolveCaseInsensitive.
 */
#include "veltrano/core/Paths.h"

#include "veltrano/core/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <unordered_map>

namespace fs = std::filesystem;

namespace vt {

// Only A to Z change; bytes from 0x80 up, and so any UTF-8 sequence, pass through.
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

// Folds towards upper case, so 'a' becomes 'A'. Rows are sorted by first: upper_bound finds the
// first row starting after c, and the row before it is the only one that can hold c.
char32_t foldLetter(char32_t c) {
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    auto row = std::upper_bound(std::begin(kFoldRows), std::end(kFoldRows), c,
                                [](char32_t v, const FoldRow& r) { return v < r.first; });
    if (row == std::begin(kFoldRows)) return c;
    --row;
    // c belongs to the row only if it is not past last and sits a whole number of steps from
    // first; with step 2, first + 3 is left alone.
    if (c > row->last || (c - row->first) % row->step != 0) return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + row->delta);
}

} // namespace

// Invalid bytes are copied one at a time, so folding never fails and keeps them in the result.
std::string foldCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Letters of the plane Wine folds; a four-byte letter or a byte that
        // is not UTF-8 as it stands.
        auto [c, n] = nextUtf8(s, i);
        if (n == 0) {
            out.push_back(s[i++]);
        } else if (n == 4) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            appendUtf8(out, foldLetter(c));
            i += n;
        }
    }
    return out;
}

bool iequals(const std::string& a, const std::string& b) { return foldCase(a) == foldCase(b); }

static bool isSep(char c) { return c == '/' || c == '\\'; }

// Separators are collapsed and dropped: "/a//b\" gives {"a", "b"}, so whether the path was
// absolute must be read from the input.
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

// Leading slashes of relative are removed so it cannot restart from the root: folder "a\b" and
// relative "\c" give "a/b/c".
std::string joinPath(const std::string& folder, const std::string& relative) {
    std::string f = toSlashes(folder);
    std::string r = toSlashes(relative);
    while (!r.empty() && r.front() == '/') r.erase(r.begin());
    if (f.empty()) return r;
    if (f.back() != '/') f.push_back('/');
    return f + r;
}

// Keeps the trailing separator: "a/b.txt" gives "a/", and a name with no separator gives "".
std::string folderPart(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string fileNamePart(const std::string& path) {
    auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

// Drops that separator except for a lone root: "a/b/c" gives "a/b", and "/x" gives "/".
std::string folderOf(const std::string& path) {
    std::string f = folderPart(path);
    if (f.size() > 1 && isSep(f.back())) f.pop_back();
    return f;
}

// The output is rebuilt from the components, so even a path that exists comes back with forward
// slashes and no doubled separators.
std::string resolveCaseInsensitive(const std::string& path) {
    std::string p = toSlashes(path);
    if (p.empty()) return p;
    bool absolute = p.front() == '/';
    auto parts = splitPath(p);
    fs::path cur = absolute ? fs::path("/") : fs::path(".");
    std::string out = absolute ? "/" : "";
    // A path that exists as written resolves to itself: one look instead of
    // one per component.
    std::error_code whole;
    bool resolving = !fs::exists(fs::path(p), whole);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string name = parts[i];
        if (resolving && name != "." && name != "..") {
            std::error_code ec;
            // For a missing component, the first directory entry whose folded name matches is
            // taken. When none matches, resolving stops and the remaining components are kept as
            // written. Iteration errors count as no match.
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
    // A trailing slash in the input is kept.
    if (p.back() == '/' && (out.empty() || out.back() != '/')) out.push_back('/');
    return out;
}

} // namespace vt
