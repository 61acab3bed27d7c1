// f1gstate.sav, damaged tables and short or truncated files: the readers,
// then Import All and Apply All on an installation whose saved-state file
// it is.
//
// An input is bytes 0..3 the file's length (little endian; 0xFFFFFFFF: the
// generated file's length, longer values are capped a little past it), then
// the bytes from the driver numbers to the end of the file, which replace
// the generated installation's bytes in order.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/SavedState.h"
#include "veltrano/gamefiles/TyreBrands.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    static const vt::Bytes base = vt::demoSavedState();
    const std::string& game = vt::fuzz::demoGameFolder("saved_state");
    const std::string sav = game + "/f1gstate.sav";

    std::uint32_t cut = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
                        std::uint32_t(data[3]) << 24;
    vt::Bytes file = base;
    file.resize(cut == 0xFFFFFFFFu ? base.size() : std::min<std::size_t>(cut, base.size() + 4096), 0);
    for (std::size_t in = 4, at = vt::savedstate::kDriverNumbers; in < size && at < file.size(); ++in, ++at)
        file[at] = data[in];
    vt::fuzz::writeScratch(sav, file);

    try {
        vt::GameTables t;
        vt::readSavedState(sav, t);
        vt::readTyreCodes(sav, t);
    } catch (const vt::Error&) {
    }
    vt::fuzz::FuzzEditor f;
    vt::fuzz::importAndApply(f.ed, game + "/GP4.exe");
    return 0;
}
