#include "veltrano/core/Paths.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vt {

std::string toLower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool iequals(const std::string& a, const std::string& b) { return toLower(a) == toLower(b); }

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
                for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
                    std::string cand = it->path().filename().string();
                    if (iequals(cand, name)) {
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
