/*
 * Reads a Wine prefix's system.reg to find the folder where the game is installed.
 * WineRegistry::parse splits the text into lines, joins continued hex lines, and keeps only
 * text-like values (quoted, str:, str(2):, hex(1), hex(2)) under each key. Key paths and value
 * names are folded in case, so lookups ignore letter case. environment() rebuilds the Windows
 * variables a program in the prefix would see, so readWineGameKey can expand a %NAME% install
 * directory; windowsToLinuxPath then follows the prefix's dosdevices links to a real folder.
 * Escapes and hex bytes are decoded through Utf16Text, which joins UTF-16 surrogate pairs into
 * UTF-8.
 */
#include "veltrano/core/WineRegistry.h"

#include "veltrano/core/Utf8.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/Paths.h"

#include <filesystem>

namespace vt {

namespace {

// Returns -1 for a character that is not a hex digit; callers treat that as the end of a run of
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool highSurrogate(unsigned u) { return u >= 0xD800 && u < 0xDC00; }
bool lowSurrogate(unsigned u) { return u >= 0xDC00 && u < 0xE000; }

// UTF-16 units to UTF-8: wineserver writes each unit above 127 as its own
// escape, so a letter outside the Basic Multilingual Plane comes as two
// ("\xd83c\xdfce"), to be joined. A surrogate without its partner cannot be
// written in UTF-8 and becomes U+FFFD.
class Utf16Text {
public:
    explicit Utf16Text(std::string& out) : out_(out) {}
    // The destructor flushes, so a high surrogate left at the end still becomes U+FFFD. That is
    // why decodeHexUtf16 scopes its decoder in an inner block before returning out.
    ~Utf16Text() { flush(); }
    void unit(unsigned u) {
        if (high_ && lowSurrogate(u)) {
            // For example, D801 followed by DC37 gives 0x10000 + (0x1 << 10) + 0x37 = U+10437.
            appendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
            high_ = 0;
            return;
        }
        // Any unit that does not complete a pair first turns a pending high surrogate into U+FFFD.
        flush();
        if (highSurrogate(u)) high_ = u;
        else appendUtf8(out_, lowSurrogate(u) ? 0xFFFD : u);
    }
    // Raw bytes pass through unchanged, so UTF-8 already in the file stays as it is.
    void byte(char c) {
        flush();
        out_.push_back(c);
    }
    void flush() {
        if (high_) appendUtf8(out_, 0xFFFD);
        high_ = 0;
    }

private:
    std::string& out_;
    unsigned high_ = 0;
};

// Decodes Wine's escapes from s[i] up to the character `stop`, which is
// passed. Returns false when stop is not found.
bool unescape(const std::string& s, std::size_t& i, char stop, std::string& out) {
    // out is cleared first. When the function returns false, out holds what was decoded up to the
    // end of s.
    out.clear();
    // Created after the clear, so its destructor flushes a pending surrogate into out when the
    // function returns.
    Utf16Text text(out);
    while (i < s.size()) {
        char c = s[i++];
        if (c == stop) return true;
        if (c != '\\') {
            text.byte(c);
            continue;
        }
        // A backslash at the very end of the line cannot be completed, so the value fails.
        if (i >= s.size()) return false;
        char e = s[i++];
        switch (e) {
        case 'n': text.unit('\n'); break;
        case 'r': text.unit('\r'); break;
        case 't': text.unit('\t'); break;
        case 'a': text.unit('\a'); break;
        case 'b': text.unit('\b'); break;
        case 'e': text.unit('\x1b'); break;
        case 'f': text.unit('\f'); break;
        case 'v': text.unit('\v'); break;
        case 'x': {
            unsigned v = 0;
            int n = 0;
            // Reads at most four hex digits, one UTF-16 unit. For example, "\x00e9x" takes 00e9
            // and leaves the x as a plain byte.
            while (n < 4 && i < s.size() && hexDigit(s[i]) >= 0) {
                v = v * 16 + static_cast<unsigned>(hexDigit(s[i]));
                ++i;
                ++n;
            }
            // A \x with no digits after it keeps a plain x.
            if (n == 0) text.byte('x');
            else text.unit(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned v = static_cast<unsigned>(e - '0');
                int n = 1;
                // Reads up to three octal digits, e.g. "\101" is unit 65.
                while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') {
                    v = v * 8 + static_cast<unsigned>(s[i] - '0');
                    ++i;
                    ++n;
                }
                text.unit(v);
            } else {
                text.byte(e); // \\ and \" and anything else stand for themselves
            }
        }
    }
    // The input ended before the stop character was found.
    return false;
}

// i must point at the opening quote. On success it ends just past the closing quote.
bool parseQuoted(const std::string& s, std::size_t& i, std::string& out) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    return unescape(s, i, '"', out);
}

// hex(1) and hex(2): comma-separated bytes of a UTF-16LE string (continued
// lines are joined before).
std::string decodeHexUtf16(const std::string& list) {
    std::vector<unsigned> bytes;
    std::size_t i = 0;
    // Any character that is not a hex digit, such as a comma or a space, is skipped.
    while (i < list.size()) {
        int a = hexDigit(list[i]);
        if (a < 0) {
            ++i;
            continue;
        }
        // A lone digit counts as a byte of its own value, so "a," gives 0x0A.
        int b = i + 1 < list.size() ? hexDigit(list[i + 1]) : -1;
        if (b < 0) {
            bytes.push_back(static_cast<unsigned>(a));
            i += 1;
        } else {
            bytes.push_back(static_cast<unsigned>(a * 16 + b));
            i += 2;
        }
    }
    std::string out;
    {
        Utf16Text text(out);
        // Bytes pair up little-endian, so e9,00 is unit 0x00E9. An odd trailing byte is dropped,
        // and a zero unit ends the string.
        for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
            unsigned cu = bytes[k] | (bytes[k + 1] << 8);
            if (cu == 0) break;
            text.unit(cu);
        }
    }
    return out;
}

// Key paths with single "\" between components, none at either end, in
// folded letter case.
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
    return foldCase(out);
}

} // namespace

WineRegistry WineRegistry::parse(const std::string& text, const std::string& source) {
    WineRegistry reg;
    std::vector<std::string> lines;
    {
        std::string cur;
        for (char c : text) {
            if (c == '\n') {
                // Lines in CRLF files lose their CR, so no line ends in a stray \r.
                if (!cur.empty() && cur.back() == '\r') cur.pop_back();
                lines.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(c);
            }
        }
        // A last line without a newline is still kept.
        if (!cur.empty()) lines.push_back(cur);
    }
    // Only the version 2 header is accepted. An empty file is rejected too.
    if (lines.empty() || lines[0].rfind("WINE REGISTRY Version 2", 0) != 0)
        throw FormatError(source + ": not a Wine registry file");
    // While current is null, value lines are skipped. That happens before the first section and
    // after a section name that fails to decode.
    std::map<std::string, RegistryText>* current = nullptr;
    for (std::size_t li = 1; li < lines.size(); ++li) {
        std::string line = lines[li];
        // Continuation lines of hex values end with a backslash.
        while (!line.empty() && line.back() == '\\' && li + 1 < lines.size()) {
            line.pop_back();
            line += lines[++li];
        }
        if (line.empty()) continue;
        if (line[0] == '#') {
            // The only comment line that is read. It marks a 64-bit prefix, which changes the
            // variables environment() sets and the key order readWineGameKey tries.
            if (line.rfind("#arch=win64", 0) == 0) reg.win64_ = true;
            continue;
        }
        if (line[0] == ';') continue;
        if (line[0] == '[') {
            // [Key\\Path] timestamp, escaped as the values are.
            std::size_t i = 1;
            std::string name;
            // The timestamp after the ] is ignored. A repeated section name reuses the same map,
            // so its values merge, and a later value replaces an earlier one of the same name.
            current = unescape(line, i, ']', name) ? &reg.keys_[normaliseKey(name)] : nullptr;
            continue;
        }
        if (!current) continue;
        std::size_t i = 0;
        std::string name;
        if (line[0] == '@') {
            // @ is the key's default value, stored under the empty name.
            name = "";
            i = 1;
        } else if (line[0] == '"') {
            if (!parseQuoted(line, i, name)) continue;
        } else {
            continue;
        }
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        RegistryText value;
        if (i < line.size() && line[i] == '"') {
            if (!parseQuoted(line, i, value.text)) continue;
        } else if (line.compare(i, 4, "str:") == 0) {
            i += 4;
            if (!parseQuoted(line, i, value.text)) continue;
        } else if (line.compare(i, 7, "str(2):") == 0) {
            i += 7;
            if (!parseQuoted(line, i, value.text)) continue;
            value.expandable = true;
        } else if (line.compare(i, 7, "hex(1):") == 0 || line.compare(i, 7, "hex(2):") == 0) {
            // The character after "hex(" tells type 1 from type 2. Type 2 is marked expandable,
            // like str(2).
            value.expandable = line[i + 4] == '2';
            value.text = decodeHexUtf16(line.substr(i + 7));
        } else {
            continue; // dword, binary, lists and other forms carry no single text
        }
        (*current)[foldCase(name)] = std::move(value);
    }
    return reg;
}

WineRegistry WineRegistry::read(const std::string& path) {
    Bytes b = readFile(path);
    // The path is passed as the source, so parse's error message names the file.
    return parse(std::string(b.begin(), b.end()), path);
}

std::optional<RegistryText> WineRegistry::text(const std::string& keyPath, const std::string& name) const {
    // Both sides are normalised the same way, so differences in case and extra backslashes still
    // find the same key.
    auto k = keys_.find(normaliseKey(keyPath));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(foldCase(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

std::optional<std::string> WineRegistry::value(const std::string& keyPath, const std::string& name) const {
    if (auto t = text(keyPath, name)) return t->text;
    return std::nullopt;
}


// Replaces each %NAME% with its value from env, looked up in folded case. An unknown name is kept
// as written and added to unknown when that is given, and "%%" stays as it is.
std::string expandVariables(const std::string& text, const WineEnvironment& env, std::vector<std::string>* unknown) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('%', i);
        std::size_t close = open == std::string::npos ? open : text.find('%', open + 1);
        // Without a closing %, the rest is copied unchanged, e.g. "50% off".
        if (close == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, open - i);
        const std::string name = text.substr(open + 1, close - open - 1);
        // An empty name, from "%%", is never looked up.
        auto v = name.empty() ? env.end() : env.find(foldCase(name));
        if (v != env.end()) {
            out += v->second;
            i = close + 1;
        } else {
            // Left as written; its closing "%" may open the next name.
            if (!name.empty() && unknown) unknown->push_back(name);
            out.push_back('%');
            i = open + 1;
            // For example, "%X%Y%" with X unknown and Y set to v gives "%Xv".
            if (!name.empty()) {
                out += name;
                i = close;
            }
        }
    }
    return out;
}

WineEnvironment WineRegistry::environment() const {
    WineEnvironment env;
    auto set = [&env](const std::string& name, const std::string& value) { env[foldCase(name)] = value; };
    // A value as its reader sees it: expanded from what is known so far.
    auto read = [&](const std::string& key, const std::string& name) -> std::optional<std::string> {
        auto t = text(key, name);
        if (!t) return std::nullopt;
        // Expanded against env as built so far, so a value can only use variables set before it is
        // read.
        return t->expandable ? expandVariables(t->text, env) : t->text;
    };
    const std::string nt = "Software\\Microsoft\\Windows NT\\CurrentVersion";
    // Defaults to C:\windows. SystemDrive takes its first two characters when they form a drive
    // like C:, and C: otherwise.
    const std::string systemRoot = read(nt, "SystemRoot").value_or("C:\\windows");
    set("SystemRoot", systemRoot);
    set("windir", systemRoot);
    set("SystemDrive", systemRoot.size() >= 2 && systemRoot[1] == ':' ? systemRoot.substr(0, 2) : "C:");

    const std::string sessionEnv = "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
    if (auto k = keys_.find(normaliseKey(sessionEnv)); k != keys_.end()) {
        // Plain values are set first, then the expandable ones against a snapshot of the plain
        // set. An expandable value therefore never uses another expandable one, and the map's
        // order does not matter. The names were already folded by parse.
        for (const auto& [name, v] : k->second)
            if (!v.expandable) env[name] = v.text;
        const WineEnvironment plain = env;
        for (const auto& [name, v] : k->second)
            if (v.expandable) env[name] = expandVariables(v.text, plain);
    }

    const std::string cv = "Software\\Microsoft\\Windows\\CurrentVersion";
    auto programFiles = read(cv, "ProgramFilesDir");
    auto programFiles86 = read(cv, "ProgramFilesDir (x86)");
    auto commonFiles = read(cv, "CommonFilesDir");
    auto commonFiles86 = read(cv, "CommonFilesDir (x86)");
    // In a 64-bit prefix both program folders keep their own names, and the (x86) folder is used
    // as ProgramFiles when it exists.
    if (win64_) {
        // The game is a 32-bit program: its ProgramFiles is the "(x86)" one.
        if (programFiles) set("ProgramW6432", *programFiles);
        if (programFiles86) set("ProgramFiles(x86)", *programFiles86);
        // Falls back to the 64-bit folder when there is no (x86) value.
        if (auto p = programFiles86 ? programFiles86 : programFiles) set("ProgramFiles", *p);
        if (commonFiles) set("CommonProgramW6432", *commonFiles);
        if (commonFiles86) set("CommonProgramFiles(x86)", *commonFiles86);
        if (auto c = commonFiles86 ? commonFiles86 : commonFiles) set("CommonProgramFiles", *c);
    } else {
        if (programFiles) set("ProgramFiles", *programFiles);
        if (commonFiles) set("CommonProgramFiles", *commonFiles);
    }
    const std::string profiles = nt + "\\ProfileList";
    if (auto d = read(profiles, "ProgramData")) {
        set("ProgramData", *d);
        set("ALLUSERSPROFILE", *d);
    }
    if (auto d = read(profiles, "Public")) set("PUBLIC", *d);
    return env;
}

std::optional<std::string> windowsToLinuxPath(const std::string& prefix, const std::string& win) {
    // Without a drive letter, only an absolute Unix path is accepted.
    if (win.size() < 2 || win[1] != ':') {
        if (!win.empty() && win[0] == '/') return resolveCaseInsensitive(win); // already a Unix path
        return std::nullopt;
    }
    // The drive letter is lowered for the link name, so "D:\Games" uses dosdevices/d:.
    char letter = static_cast<char>(win[0] >= 'A' && win[0] <= 'Z' ? win[0] - 'A' + 'a' : win[0]);
    std::string link = prefix + "/dosdevices/" + std::string(1, letter) + ":";
    std::error_code ec;
    // canonical follows the link to its real folder and sets ec when the link is missing or
    // broken.
    std::filesystem::path target = std::filesystem::canonical(link, ec);
    std::string base;
    if (ec) {
        // Only drive C: has a fallback, the prefix's drive_c folder.
        if (letter == 'c') base = prefix + "/drive_c";
        else return std::nullopt;
    } else {
        base = target.string();
    }
    std::string rest = win.substr(2);
    return resolveCaseInsensitive(joinPath(base, rest));
}

WineGameKey readWineGameKey(const std::string& prefix) {
    // When a step fails, r.why says why and the function returns. key and directory are filled
    // only once the value is found, and folder only when the path resolves.
    WineGameKey r;
    const std::string file = joinPath(prefix, "system.reg");
    if (!folderExists(prefix)) {
        r.why = "no such folder";
        return r;
    }
    // The file is reported missing only when notAFileMessage has nothing to say about the path.
    if (!fileExists(file) && notAFileMessage(file).empty()) {
        r.why = "it has no system.reg";
        return r;
    }
    std::optional<WineRegistry> reg;
    // A read or format error is reported through r.why instead of being thrown to the caller.
    try {
        reg = WineRegistry::read(file);
    } catch (const Error& e) {
        r.why = e.what();
        return r;
    }
    const std::string plain = "Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir";
    const std::string wow = "Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir";
    // A 32-bit program's keys are kept under Wow6432Node in a 64-bit prefix.
    const std::string order[2] = {reg->win64() ? wow : plain, reg->win64() ? plain : wow};
    std::optional<RegistryText> dir;
    for (const auto& key : order) {
        // system.reg's sections are relative to HKEY_LOCAL_MACHINE; accept both forms.
        dir = reg->text(key, "Directory");
        // Tries the same key again with a "Machine\" prefix before moving on to the next key in
        // order.
        if (!dir) dir = reg->text("Machine\\" + key, "Directory");
        if (dir) {
            // The key is recorded without the Machine prefix, for use in the messages below.
            r.key = "HKEY_LOCAL_MACHINE\\" + key;
            break;
        }
    }
    if (!dir) {
        r.why = "system.reg has no value Directory under HKEY_LOCAL_MACHINE\\" + order[0] + " nor under HKEY_LOCAL_MACHINE\\" +
                order[1] +
                " (Wine writes a change of its registry to this file within about half a minute: after an installation, "
                "wait and try again)";
        return r;
    }
    r.directory = dir->text;
    std::string windowsPath = dir->text;
    // Only str(2) and hex(2) values are expanded, and the environment is built only in that case.
    if (dir->expandable) {
        std::vector<std::string> unknown;
        windowsPath = expandVariables(dir->text, reg->environment(), &unknown);
        // Any unknown variable stops the lookup; the message names only the first one.
        if (!unknown.empty()) {
            r.why = r.key + " names \"" + r.directory + "\", and the prefix does not define %" + unknown.front() + "%";
            return r;
        }
    }
    r.folder = windowsToLinuxPath(prefix, windowsPath);
    // A drive path that fails means its drive link is missing or broken and is not C:. Any other
    // path is neither a drive path nor an absolute Unix path that resolved.
    if (!r.folder) {
        if (windowsPath.size() >= 2 && windowsPath[1] == ':')
            r.why = r.key + " names \"" + windowsPath + "\", and the prefix has no drive " + windowsPath.substr(0, 2) +
                    " (no link " + joinPath(prefix, "dosdevices/") + toLower(windowsPath.substr(0, 1)) + ":)";
        else
            r.why = r.key + " names \"" + windowsPath + "\", which is not a path with a drive letter";
    }
    return r;
}

} // namespace vt
