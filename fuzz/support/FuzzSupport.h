#pragma once
// Shared pieces of the fuzz targets: a scratch folder per target process for
// readers that only take a path, and a whole editor on the scripted platform
// with every file layer registered, as the window and the command line build it.
#include "veltrano/core/Editor.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/ScriptedPlatform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

namespace vt::fuzz {

// /tmp/veltrano-fuzz-<name>-<pid>/, created on first use, removed at exit.
inline const std::string& scratchFolder(const char* name) {
    static const std::string folder = [name] {
        std::string f = "/tmp/veltrano-fuzz-" + std::string(name) + "-" + std::to_string(::getpid());
        std::filesystem::create_directories(f);
        static std::string removeAtExit = f;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return f;
    }();
    return folder;
}

// Writes bytes to a file (plain write: the target's own scratch file).
inline void writeScratch(const std::string& path, std::span<const std::uint8_t> data) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f) != data.size()) std::abort();
    std::fclose(f);
}

// An editor as the program builds it, on memory settings and dialogs that
// cancel every question.
struct FuzzEditor {
    MemorySettings settings;
    MemoryMachineKey machineKey;
    ScriptedDialogs dialogs;
    Editor ed{settings, machineKey, dialogs};
    FuzzEditor();
};

} // namespace vt::fuzz

namespace vt::fuzz {

// A generated game installation (layout A) in the target's scratch folder,
// written once per process; returns its folder. Targets overwrite the one
// file they fuzz before each run.
const std::string& demoGameFolder(const char* name);

// Import All on the installation whose executable is at exePath, then, when
// it went through, Apply All: what a user does with a damaged game. Errors
// end the cycle as they end it at the command boundary.
void importAndApply(Editor& ed, const std::string& exePath);

} // namespace vt::fuzz
