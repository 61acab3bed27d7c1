// Sectioned performance files ("g4p") read into a whole editor, followed by
// the performance calculation the load ends with.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/editorfiles/PerformanceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto lines = vt::splitLines(std::string(reinterpret_cast<const char*>(data), size));
    vt::fuzz::FuzzEditor f;
    try {
        vt::readSectionedPerformanceFile(f.ed, "fuzz.g4p", lines);
        if (f.ed.hasCommand("PerfCalc")) f.ed.call("PerfCalc");
    } catch (const vt::Error&) {
    }
    return 0;
}
