// GP4.exe of any build, damaged tables and short or truncated files: the
// table readers, then Import All and Apply All on an installation whose
// executable it is.
//
// An input is a small description of an executable rather than the 2.5 MB
// file itself: byte 0 is the version byte (offset 312), bytes 1..4 the
// file's length (little endian; 0xFFFFFFFF: exactly as long as the layout
// needs, longer values are capped a little past it), and the rest replaces,
// in order, the bytes of the tables the editor reads (cockpit floats, rim
// colours, the positions stretch, cameras, quality switches, carshape names,
// performance table, tyre text). Table bytes the input does not reach keep
// the generated installation's values.
// fuzz-libs: veltrano_fuzzsupport
#include "FuzzSupport.h"

#include "veltrano/gamefiles/DemoInstall.h"
#include "veltrano/gamefiles/ExeLayout.h"
#include "veltrano/gamefiles/ExecutableTables.h"
#include "veltrano/gamefiles/PerformanceTable.h"
#include "veltrano/gamefiles/TyreBrands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::uint32_t, std::uint32_t>> tableRanges(const vt::ExeLayout& l) {
    return {{l.cockpitBase, 60},
            {l.rimTeam4, 4},
            {l.rimTeam4Companion, 4},
            {l.rimOthers, 9 * 8 + 4},
            {l.extWheels, l.wheelBase + 8 - l.extWheels},
            {l.cameraBase, vt::kCameraRecordsOffset + 12 * vt::kCameraRecordBytes},
            {l.frontTyreSwitch, l.carshapeSwitch + 2 - l.frontTyreSwitch},
            {l.carshapeNames, 11 * vt::kCarshapeSlot},
            {l.performanceTable, vt::kPerformanceTableBytes},
            {l.secondTeamTyreText, vt::kTyreTextSlot}};
}

void writeExecutable(const std::string& path, const std::uint8_t* data, std::size_t size) {
    static const vt::Bytes templates[2] = {vt::demoExecutable('A'), vt::demoExecutable('B')};
    const std::uint8_t version = vt::versionFromRawByte(data[0]);
    const vt::ExeLayout& l = vt::exeLayoutFor(version);
    const vt::Bytes& base = templates[l.name == 'A' ? 0 : 1];
    const std::uint64_t required = vt::requiredExecutableSize(l);
    std::uint32_t cut = std::uint32_t(data[1]) | std::uint32_t(data[2]) << 8 | std::uint32_t(data[3]) << 16 |
                        std::uint32_t(data[4]) << 24;
    std::uint64_t length = cut == 0xFFFFFFFFu ? required : std::min<std::uint64_t>(cut, required + 4096);

    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) __builtin_trap();
    std::size_t in = 5;
    for (auto [at, n] : tableRanges(l)) {
        vt::Bytes region(base.begin() + at, base.begin() + at + n);
        for (std::size_t k = 0; k < n && in < size; ++k) region[k] = data[in++];
        if (::pwrite(fd, region.data(), n, at) != static_cast<ssize_t>(n)) __builtin_trap();
    }
    if (::pwrite(fd, data, 1, vt::kVersionByteOffset) != 1) __builtin_trap();
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) __builtin_trap();
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::string& game = vt::fuzz::demoGameFolder("executable");
    const std::string exe = game + "/GP4.exe";
    writeExecutable(exe, data, size);

    try {
        vt::GameTables t;
        std::uint8_t v = vt::readVersionByte(exe);
        (void)vt::readExecutableTables(exe, v, t);
        (void)vt::readCarshapeNames(exe, v, t);
        vt::readPerformanceTable(exe, v, t);
        vt::readSecondTeamTyreText(exe, v, t);
    } catch (const vt::Error&) {
    }
    vt::fuzz::FuzzEditor f;
    vt::fuzz::importAndApply(f.ed, exe);
    return 0;
}
