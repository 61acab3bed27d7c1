// Team files of every layout (version 4, version 3, the headerless 556 and
// 580-byte files) read into a whole editor, whose rules then run on what
// was loaded.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/editorfiles/TeamFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = vt::fuzz::scratchFolder("team_file") + "/fuzz.car";
    vt::fuzz::writeScratch(path, {data, size});
    vt::fuzz::FuzzEditor f;
    try {
        vt::readTeamFile(f.ed, path);
    } catch (const vt::Error&) {
    }
    return 0;
}
