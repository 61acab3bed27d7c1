#pragma once
// The texts of the constant default tables, made once. The defaults write
// hundreds of fields and compare each with what it holds; formatting the same
// constants at every run would cost more than the comparisons.
#include "veltrano/core/Defaults2001.h"

#include <array>
#include <string>

namespace vt {

struct DefaultTexts {
    // Camera rows in window order: X, Y, Z, Dir., Pitch, Roll.
    std::array<std::array<std::string, 6>, defaults2001::kCameras.size()> cameras;
    std::string camera4ZOtherVersions, chaseCamera101, chaseCamera102;
    std::array<std::string, defaults2001::kTeams> tcamY, tcamZ, helmetY, helmetZ, wheelY, wheelZ;
    std::array<std::string, defaults2001::kTeams> qualifyingBhp, raceBhp, failure, gears;
    std::array<std::string, defaults2001::kDrivers> number, ability, variation;
};

const DefaultTexts& defaultTexts();

} // namespace vt
