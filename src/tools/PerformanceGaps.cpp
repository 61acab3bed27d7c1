#include "veltrano/tools/PerformanceGaps.h"

#include "veltrano/core/NumberText.h"

#include <algorithm>

namespace vt {

namespace {

// The game's scale between a raw power difference and a gap.
constexpr long double kGapScale = 41.4692396L;

// Whole tenths of thousandths to thousandths, halves to even.
long long toThousandths(long long fixed) {
    bool negative = fixed < 0;
    long long f = negative ? -fixed : fixed;
    long long q = f / 10, rest = f % 10;
    if (rest > 5 || (rest == 5 && (q % 2) != 0)) ++q;
    return negative ? -q : q;
}

// A gap before the offset: ability and power behind the best, in seconds.
long double gapOf(unsigned abilityBehind, long double ratio, unsigned powerBehind) {
    return (static_cast<long double>(abilityBehind) / ratio + static_cast<long double>(powerBehind)) / kGapScale;
}

} // namespace

long long gapThousandths(long double gap) {
    return toThousandths(roundToInt(gap * 10000.0L)); // four decimals, then three
}

void gapsInThousandths(const GapInputs& in, float ratio, Thousandths& q, Thousandths& r) {
    std::array<long double, kDrivers> qRaw, rRaw;
    const long double perRatio = static_cast<long double>(ratio);
    for (int d = 0; d < kDrivers; ++d) {
        qRaw[d] = gapOf(in.qualifyingAbility[d], perRatio, in.qualifyingPower[d]);
        rRaw[d] = gapOf(in.raceAbility[d], perRatio, in.racePower[d]);
    }
    // The offsets are the field's true minima, so the best driver of each
    // column always reads 0.000 whatever the ratio.
    const long double qMin = *std::min_element(qRaw.begin(), qRaw.end());
    const long double rMin = *std::min_element(rRaw.begin(), rRaw.end());
    for (int d = 0; d < kDrivers; ++d) {
        q[d] = gapThousandths(qRaw[d] - qMin);
        r[d] = gapThousandths(rRaw[d] - rMin);
    }
}

} // namespace vt
