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

// One gap in thousandths (nearestMode: whether the current rounding mode is
// to nearest).
long long gapThousandths(long double gap, bool nearestMode);

// The gaps as the extended-precision arithmetic gives them, in any rounding
// mode (nearestMode: whether the current one is to nearest).
void exactThousandths(const GapInputs& in, float ratio, bool nearestMode, Thousandths& q, Thousandths& r);

// The same gaps from double-precision arithmetic with a bound on its error
// (and on the extended one's): true, with every gap set, when each gap's
// rounding is settled within the bound, as it is for all but values within
// about 4e-15 times the field's largest gap of a half tenth of a thousandth;
// false otherwise (and for non-finite or huge gaps), leaving the rest to
// exactThousandths. Only in the rounding mode to nearest. `slack` widens
// the bound (tests use it to push gaps onto the exact path).
bool quickThousandths(const GapInputs& in, float ratio, Thousandths& q, Thousandths& r, double slack = 1.0);

} // namespace vt
