// The Wine registry reader on arbitrary text.
// fuzz-libs: veltrano_core
#include "veltrano/core/Error.h"
#include "veltrano/core/WineRegistry.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        // Both the plain key path and the Wow6432Node key path are looked up for the install
        // directory.
        auto reg = vt::WineRegistry::parse(text, "system.reg");
        (void)reg.value("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Directory");
        (void)reg.value("Software\\Wow6432Node\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Directory");
        // The environment comes from the same fuzzed text, so expandVariables runs the directory
        // text against variables that this input also defines.
        auto env = reg.environment();
        if (auto t = reg.text("Software\\Infogrames\\Grand Prix 4\\1.00\\Install Dir", "Directory"))
            (void)vt::expandVariables(t->text, env);
    } catch (const vt::Error&) {
    }
    return 0;
}
