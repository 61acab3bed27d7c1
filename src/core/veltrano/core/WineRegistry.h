#pragma once
// Reader of Wine's registry files (system.reg, user.reg): "WINE REGISTRY
// Version 2", sections "[Software\\Key\\Sub] 1234567890", values
// "name"="text", str:"...", hex(1):... (UTF-16), key and value names compared
// without regard to letter case. Read only: wineserver owns these files.
#include <map>
#include <optional>
#include <string>

namespace vt {

class WineRegistry {
public:
    // Parses the text of a registry file; throws FormatError on a file that
    // is not a Wine registry.
    static WineRegistry parse(const std::string& text, const std::string& source = "registry");
    // Reads a file; nullopt when it does not exist or cannot be read.
    static std::optional<WineRegistry> load(const std::string& path);

    // The text value "name" of key "A\\B\\C" (single backslashes), or nullopt.
    std::optional<std::string> value(const std::string& keyPath, const std::string& name) const;
    // The "#arch=win64" mark.
    bool win64() const { return win64_; }

private:
    std::map<std::string, std::map<std::string, std::string>> keys_; // lower-case key -> lower-case name -> value
    bool win64_ = false;
};

// Where the game's key says the game is, read from a Wine prefix: the key
// "Software\Infogrames\Grand Prix 4\1.00\Install Dir" (and under
// "Software\Wow6432Node", tried first in a 64-bit prefix) of system.reg,
// value "Directory", turned into a Linux path through dosdevices/<letter>:.
std::optional<std::string> gameFolderFromWinePrefix(const std::string& prefix);
// Turns "C:\Games\GP4" into a Linux path through the prefix's drive links.
std::optional<std::string> windowsToLinuxPath(const std::string& prefix, const std::string& windowsPath);

} // namespace vt
