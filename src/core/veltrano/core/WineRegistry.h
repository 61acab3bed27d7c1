#pragma once
// Reader of Wine's registry files (system.reg, user.reg): "WINE REGISTRY
// Version 2", sections "[Software\\Key\\Sub] 1234567890", values
// "name"="text", str:"...", str(2):"..." (to be expanded), hex(1):... and
// hex(2):... (UTF-16), key and value names compared without regard to letter
// case as Wine compares them (foldCase). Read only: wineserver owns these files.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// A text value: its text, and whether it holds %variables% to be expanded
// by its reader (REG_EXPAND_SZ).
struct RegistryText {
    std::string text;
    bool expandable = false;
};

// Variables by foldCase(name) -> value.
using WineEnvironment = std::map<std::string, std::string>;

class WineRegistry {
public:
    // Parses the text of a registry file; throws FormatError on a file that
    // is not a Wine registry.
    static WineRegistry parse(const std::string& text, const std::string& source = "registry");
    // Reads and parses a file; throws FileError when it cannot be read,
    // FormatError when it is not a Wine registry.
    static WineRegistry read(const std::string& path);

    // The text value "name" of key "A\\B\\C" (single backslashes), or nullopt.
    std::optional<std::string> value(const std::string& keyPath, const std::string& name) const;
    // The same with its kind.
    std::optional<RegistryText> text(const std::string& keyPath, const std::string& name) const;
    // The "#arch=win64" mark.
    bool win64() const { return win64_; }

    // The variables a 32-bit program such as the game sees in this prefix,
    // from system.reg: SystemRoot, windir and SystemDrive (from
    // "Software\Microsoft\Windows NT\CurrentVersion"), the values of
    // "System\CurrentControlSet\Control\Session Manager\Environment",
    // ProgramFiles, ProgramFiles(x86), ProgramW6432 and the CommonProgramFiles
    // family (from "Software\Microsoft\Windows\CurrentVersion"; in a 64-bit
    // prefix a 32-bit program's ProgramFiles is the "(x86)" folder), and
    // ProgramData, ALLUSERSPROFILE and PUBLIC (from the ProfileList key).
    WineEnvironment environment() const;

private:
    std::map<std::string, std::map<std::string, RegistryText>> keys_; // folded key -> folded name -> value
    bool win64_ = false;
};

// Replaces every %NAME% that env defines (names without regard to letter
// case) as Windows expands a REG_EXPAND_SZ value; the others stay as written
// and their names are added to `unknown`.
std::string expandVariables(const std::string& text, const WineEnvironment& env, std::vector<std::string>* unknown = nullptr);

// What a Wine prefix's registry says about the game: the key
// "Software\Infogrames\Grand Prix 4\1.00\Install Dir" (and under
// "Software\Wow6432Node", tried first in a 64-bit prefix) of system.reg,
// value "Directory", expanded when it is a REG_EXPAND_SZ, turned into a Linux
// path through dosdevices/<letter>: with every component matched to the
// folders on disk without regard to letter case. Never throws.
struct WineGameKey {
    std::optional<std::string> folder; // the Linux folder the key names (it may not exist)
    std::string key;                   // the key the value was found under
    std::string directory;             // the value as written
    std::string why;                   // without a folder: why, in a few words
};
WineGameKey readWineGameKey(const std::string& prefix);
// Turns "C:\Games\GP4" into a Linux path through the prefix's drive links.
std::optional<std::string> windowsToLinuxPath(const std::string& prefix, const std::string& windowsPath);

} // namespace vt
