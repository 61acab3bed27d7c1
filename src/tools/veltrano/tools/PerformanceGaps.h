#pragma once
// The gaps of the performance calculator in thousandths of a second: each
// driver's ability and power behind the best of the field, turned into
// seconds in extended precision, rounded to four decimals (halves to even),
// then to three.
#include "veltrano/core/GameTables.h"

#include <array>

namespace vt {

// Every driver's distance to the best of the field, in raw units.
struct GapInputs {
    std::array<unsigned, kDrivers> qualifyingAbility{}, raceAbility{}; // best minus the driver's
    std::array<unsigned, kDrivers> qualifyingPower{}, racePower{};     // best minus the team's
};

using Thousandths = std::array<long long, kDrivers>;

// One gap in thousandths.
long long gapThousandths(long double gap);

// Every driver's qualifying and race gap, in any rounding mode.
void gapsInThousandths(const GapInputs& in, float ratio, Thousandths& q, Thousandths& r);

} // namespace vt
