#pragma once
// The per-user key "Software\Zenoq's Tools" as one QSettings INI file in the
// user's configuration folder (honouring XDG_CONFIG_HOME): GP4Path,
// CarsWadPath and GpiPath at top level, the others in the section "Veltrano".
#include "veltrano/core/Platform.h"

#include <memory>
#include <cstddef>
#include <string>

class QSettings;

namespace vt {

// The configuration folder: $XDG_CONFIG_HOME/Zenoq's Tools (or ~/.config/...).
std::string configFolder();

// The user's Wine prefix: $WINEPREFIX, by default ~/.wine.
std::string winePrefix();

class QtSettings : public Settings {
public:
    QtSettings();
    explicit QtSettings(const std::string& iniPath);
    ~QtSettings() override;
    std::optional<std::string> readString(const std::string& section, const std::string& name) override;
    std::optional<int> readInt(const std::string& section, const std::string& name) override;
    void writeString(const std::string& section, const std::string& name, const std::string& value) override;
    void writeInt(const std::string& section, const std::string& name, int value) override;
    void sync() override;
    std::string fileName() const;
    // Why the settings file could not be used (something other than a file
    // stands under its name); empty when it is used.
    const std::string& problem() const { return problem_; }

private:
    std::unique_ptr<QSettings> s_;
    std::unique_ptr<Settings> memory_;
    std::string problem_;
};

// The game's machine-wide key. Reads our own stand-in file first (written by
// ChooseGP4Path, in the configuration folder), then the user's Wine prefix
// ($WINEPREFIX, default ~/.wine). Writes only the stand-in: Wine's registry
// files belong to wineserver. Something other than a file under the
// stand-in's name is never opened: reading says why it is passed over,
// writing raises FileError naming it.
class QtMachineKey : public MachineKey {
public:
    QtMachineKey();
    QtMachineKey(std::string standInPath, std::string winePrefix);
    std::optional<std::string> readDirectory() override;
    // 0: the stand-in, 1: the Wine prefix.
    std::optional<KeyPlace> readPlace(std::size_t i) override;
    bool writeDirectory(const std::string& folder) override;
    const std::string& standInPath() const { return standIn_; }

private:
    std::string standIn_;
    std::string prefix_;
};

} // namespace vt
