/*
 * Keeps the program's settings in an INI file through QSettings and finds the game's folder for
 * QtMachineKey. A QtSettings holds exactly one of s_ (the INI file) or memory_ (used when
 * something other than a file stands at the INI path); every read and write goes to memory_ when
 * it is set, else to s_. QtMachineKey looks through numbered places, its own INI file first and
 * the Wine prefix second, and writes only its own INI file.
 */
#include "veltrano/platform/QtSettings.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/ScriptedPlatform.h"
#include "veltrano/core/WineRegistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>

namespace vt {

std::string configFolder() {
    QString base;
    // An unset or empty XDG_CONFIG_HOME falls back to the home folder's .config.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = QString::fromLocal8Bit(x);
    else base = QDir::homePath() + "/.config";
    return (base + "/Zenoq's Tools").toStdString();
}

static QString keyOf(const std::string& section, const std::string& name) {
    QString n = QString::fromStdString(name);
    // An empty section gives a top-level key; otherwise QSettings stores section/name as name
    // under the [section] group, e.g. Veltrano/X.
    return section.empty() ? n : QString::fromStdString(section) + "/" + n;
}

QtSettings::QtSettings() : QtSettings(configFolder() + "/Zenoq's Tools.ini") {}

QtSettings::QtSettings(const std::string& iniPath) {
    // Creates the folder above the INI file (the path up to its last '/') so that QSettings can
    // create the file when it first writes.
    QDir().mkpath(QString::fromStdString(iniPath).section('/', 0, -2));
    // A folder, named pipe or device under the settings file's name is never
    // opened (a pipe would hold the program up): the settings then live in
    // memory for this run, and problem() says why.
    if (std::string refusal = notAFileMessage(iniPath); !refusal.empty()) {
        problem_ = refusal + ". The settings will not be kept after this run.";
        memory_ = std::make_unique<MemorySettings>();
        return;
    }
    s_ = std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat);
}

QtSettings::~QtSettings() = default;

std::optional<std::string> QtSettings::readString(const std::string& section, const std::string& name) {
    if (memory_) return memory_->readString(section, name);
    QString k = keyOf(section, name);
    if (!s_->contains(k)) return std::nullopt;
    return s_->value(k).toString().toStdString();
}

std::optional<int> QtSettings::readInt(const std::string& section, const std::string& name) {
    if (memory_) return memory_->readInt(section, name);
    QString k = keyOf(section, name);
    if (!s_->contains(k)) return std::nullopt;
    bool ok = false;
    int v = s_->value(k).toInt(&ok);
    // A stored value that is not an integer, such as "abc", reads as absent, just like a missing
    // key.
    if (!ok) return std::nullopt;
    return v;
}

void QtSettings::writeString(const std::string& section, const std::string& name, const std::string& value) {
    if (memory_) return memory_->writeString(section, name, value);
    s_->setValue(keyOf(section, name), QString::fromStdString(value));
}

void QtSettings::writeInt(const std::string& section, const std::string& name, int value) {
    if (memory_) return memory_->writeInt(section, name, value);
    s_->setValue(keyOf(section, name), value);
}

void QtSettings::sync() {
    if (s_) s_->sync();
}

std::string QtSettings::fileName() const { return s_ ? s_->fileName().toStdString() : std::string(); }

std::string winePrefix() {
    if (const char* p = std::getenv("WINEPREFIX"); p && *p) return p;
    return (QDir::homePath() + "/.wine").toStdString();
}

QtMachineKey::QtMachineKey() : QtMachineKey(configFolder() + "/Grand Prix 4 Install Dir.ini", winePrefix()) {}

QtMachineKey::QtMachineKey(std::string standIn, std::string prefix) : standIn_(std::move(standIn)), prefix_(std::move(prefix)) {}

// The stand-in is an INI file; anything else under its name is refused
// naming it, never opened.
static void refuseUnlessFile(const std::string& path) {
    if (std::string refusal = notAFileMessage(path); !refusal.empty()) throw FileError(refusal);
}

std::optional<std::string> QtMachineKey::readDirectory() {
    // Returns the first directory found, so a Directory in the INI file at standIn_ wins over the
    // Wine prefix; stops when readPlace gives none.
    for (std::size_t i = 0;; ++i) {
        auto place = readPlace(i);
        if (!place) return std::nullopt;
        if (place->directory) return place->directory;
    }
}

std::optional<KeyPlace> QtMachineKey::readPlace(std::size_t i) {
    if (i == 0) {
        // A missing file or one without Directory leaves empty true; anything else found there
        // clears it, and why gives the reason whenever no directory is read.
        KeyPlace standIn{"the stand-in for the game's key, " + standIn_, std::nullopt, {}, true};
        if (std::string refusal = notAFileMessage(standIn_); !refusal.empty()) {
            standIn.why = refusal;
            standIn.empty = false;
        } else if (!QFile::exists(QString::fromStdString(standIn_))) {
            standIn.why = "no such file";
        } else {
            QSettings s(QString::fromStdString(standIn_), QSettings::IniFormat);
            if (s.status() != QSettings::NoError) {
                standIn.why = "it cannot be read";
                standIn.empty = false;
            } else if (!s.contains("Directory")) {
                standIn.why = "it holds no Directory";
            } else {
                standIn.directory = s.value("Directory").toString().toStdString();
                standIn.empty = false;
            }
        }
        return standIn;
    }
    if (i == 1) {
        WineGameKey wine = readWineGameKey(prefix_);
        // The directory used is wine.folder, while the text quotes the key's Directory value;
        // empty is true when no game key was found.
        KeyPlace inWine{"the Wine prefix " + prefix_, wine.folder, wine.why, wine.key.empty()};
        if (!wine.key.empty()) inWine.where += " (" + wine.key + ", Directory \"" + wine.directory + "\")";
        return inWine;
    }
    return std::nullopt;
}

bool QtMachineKey::writeDirectory(const std::string& folder) {
    QDir().mkpath(QString::fromStdString(standIn_).section('/', 0, -2));
    // Throws FileError before QSettings could open a folder, pipe or device; other write failures
    // come back as false after sync().
    refuseUnlessFile(standIn_);
    QSettings s(QString::fromStdString(standIn_), QSettings::IniFormat);
    s.setValue("Directory", QString::fromStdString(folder));
    s.sync();
    return s.status() == QSettings::NoError;
}

} // namespace vt
