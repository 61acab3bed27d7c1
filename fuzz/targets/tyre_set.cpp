// Tyre-set files (".tyr") loaded into a whole editor.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/gamefiles/TyreBrands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vt::fuzz::scratchFolder("tyre_set") + "/fuzz.tyr";
    vt::fuzz::writeScratch(path, {data, size});
    try {
        // The reader is called directly first, and every brand it returns must lie in 0..2, or the
        // run traps.
        auto brands = vt::readTyreSet(path);
        for (int b : brands)
            if (b < 0 || b > 2) __builtin_trap();
    } catch (const vt::Error&) {
    }
    vt::fuzz::FuzzEditor f;
    try {
        // The same file then goes through the editor's LoadTyreSet command, where an Error counts
        // as a refusal rather than a crash.
        f.ed.call("LoadTyreSet", path);
    } catch (const vt::Error&) {
    }
    return 0;
}
