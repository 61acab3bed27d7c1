#include "veltrano/gamefiles/ExeLayout.h"

#include <algorithm>
#include <iterator>

namespace vt {

const ExeLayout kLayoutA{'A',     458212,  579211,  579229,  6573951, 579237,  2374568, 2376612, 2376675,
                         2376731, 2376865, 2378224, 2378400, 2378576, 2378688, 2378740, 2595848, 2288372,
                         2374416};
const ExeLayout kLayoutB{'B',     453316,  572299,  572317,  6552071, 572325,  2352688, 2354732, 2354795,
                         2354851, 2354985, 2356344, 2356520, 2356696, 2356808, 2356860, 2572840, 2266908,
                         2352536};

std::uint8_t versionFromRawByte(std::uint8_t raw) { return raw == 'G' ? static_cast<std::uint8_t>('f') : raw; }

const ExeLayout& exeLayoutFor(std::uint8_t versionByte) { return versionByte == 'f' ? kLayoutA : kLayoutB; }

bool carshapeNamesKnown(std::uint8_t versionByte) { return versionByte == 'f' || versionByte == 0; }

std::optional<std::uint32_t> tyreTextWriteOffset(std::uint8_t versionByte) {
    if (versionByte == 'f') return kLayoutA.secondTeamTyreText;
    if (versionByte == 0) return kLayoutB.secondTeamTyreText;
    return std::nullopt;
}

std::uint64_t requiredExecutableSize(const ExeLayout& l) {
    const std::uint64_t ends[] = {
        l.cockpitBase + 60ull,
        l.rimTeam4Companion + 4ull,
        l.rimOthers + 9ull * 8 + 4,
        l.carshapeNames + 11ull * kCarshapeSlot,
        l.carshapeSwitch + 2ull,
        l.helmetSwitch + 4ull,
        l.extWheels + 11ull * 8,
        l.helmets + 11ull * 8,
        l.tcams + 11ull * 4,
        l.armColours + 11ull * 4,
        l.wheelBase + 8ull,
        l.cameraBase + kCameraRecordsOffset + 12ull * kCameraRecordBytes,
        l.performanceTable + kPerformanceTableBytes,
        l.secondTeamTyreText + kTyreTextSlot,
        kVersionByteOffset + 1ull,
    };
    return *std::max_element(std::begin(ends), std::end(ends));
}

} // namespace vt
