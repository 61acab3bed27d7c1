#include "veltrano/tools/PerformanceGaps.h"

#include "veltrano/core/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vt {

namespace {

// The game's scale between a raw power difference and a gap.
constexpr long double kGapScale = 41.4692396L;

// roundToInt, with the common case (rounding to nearest, a value well inside
// the integers) done by the FPU's own conversion, without a query of the
// rounding mode per value.
long long roundedInt(long double y, bool nearestMode) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    // The x87 store rounds in the current mode, here to nearest with ties to
    // even, and stores the integer itself.
    constexpr long double kTwo62 = 4611686018427387904.0L;
    if (nearestMode && std::fabs(y) < kTwo62) {
        long long r;
        asm("fistpll %0" : "=m"(r) : "t"(y) : "st");
        return r;
    }
#else
    (void)nearestMode;
#endif
    return roundToInt(y);
}

// Whole tenths of thousandths to thousandths, halves to even.
long long toThousandths(long long fixed) {
    bool negative = fixed < 0;
    long long f = negative ? -fixed : fixed;
    long long q = f / 10, rest = f % 10;
    if (rest > 5 || (rest == 5 && (q % 2) != 0)) ++q;
    return negative ? -q : q;
}

// A gap before the offset: ability and power behind the best, in seconds.
long double gapOf(long double abilityTerm, unsigned powerBehind) {
    return (abilityTerm + static_cast<long double>(powerBehind)) / kGapScale;
}

} // namespace

long long gapThousandths(long double gap, bool nearestMode) {
    return toThousandths(roundedInt(gap * 10000.0L, nearestMode)); // four decimals, then three
}

void exactThousandths(const GapInputs& in, float ratio, bool nearestMode, Thousandths& q, Thousandths& r) {
    // Each driver's gaps before the offset, computed once; a race term made
    // of the same difference as the qualifying one is the same.
    std::array<long double, kDrivers> qRaw, rRaw;
    const long double perRatio = static_cast<long double>(ratio);
    for (int d = 0; d < kDrivers; ++d) {
        unsigned qa = in.qualifyingAbility[d], ra = in.raceAbility[d];
        unsigned qp = in.qualifyingPower[d], rp = in.racePower[d];
        long double qTerm = static_cast<long double>(qa) / perRatio;
        long double rTerm = qa == ra ? qTerm : static_cast<long double>(ra) / perRatio;
        qRaw[d] = gapOf(qTerm, qp);
        rRaw[d] = qTerm == rTerm && qp == rp ? qRaw[d] : gapOf(rTerm, rp);
    }
    // The offsets are the field's true minima, so the best driver of each
    // column always reads 0.000 whatever the ratio.
    long double qMin = qRaw[0], rMin = rRaw[0];
    for (int d = 1; d < kDrivers; ++d) {
        qMin = std::min(qMin, qRaw[d]);
        rMin = std::min(rMin, rRaw[d]);
    }
    for (int d = 0; d < kDrivers; ++d) {
        q[d] = gapThousandths(qRaw[d] - qMin, nearestMode);
        r[d] = gapThousandths(rRaw[d] - rMin, nearestMode);
    }
}

// Why the quick gaps are the exact ones. With u = 2^-53 and a = A/(ratio K),
// b = P/K the exact terms of one driver, the double gap A*c1 + P*c2 (c1 and
// c2 the rounded reciprocals of ratio*K and K, K itself rounded to double)
// is within 5.01u(|a| + |b|) of a + b; the extended one, rounded three times
// at 2^-64, within 3.01 * 2^-64 (|a| + |b|). The field's minimum moves by no
// more than the largest such error, and the difference and the scaling by
// 10000 add a rounding each, so the two values to be rounded to whole tenths
// of thousandths are both within 10000 * 2M * 8u of the exact value, M the
// largest |a| + |b| of the field (at most the largest ability term plus the
// largest power term). The bound below takes twice that; when the double
// value is farther than the bound from a half, the extended value rounds to
// the same whole number.
bool quickThousandths(const GapInputs& in, float ratio, Thousandths& q, Thousandths& r, double slack) {
#if FLT_EVAL_METHOD == 0
    constexpr double kScale = static_cast<double>(kGapScale);
    const double perAbility = 1.0 / (static_cast<double>(ratio) * kScale);
    const double perPower = 1.0 / kScale;
    std::array<double, kDrivers> qGap, rGap;
    double qMin = HUGE_VAL, rMin = HUGE_VAL;
    unsigned qaMost = 0, raMost = 0, qpMost = 0, rpMost = 0;
    for (int d = 0; d < kDrivers; ++d) {
        unsigned qa = in.qualifyingAbility[d], ra = in.raceAbility[d];
        unsigned qp = in.qualifyingPower[d], rp = in.racePower[d];
        qGap[d] = qa * perAbility + qp * perPower;
        rGap[d] = ra * perAbility + rp * perPower;
        qMin = std::min(qMin, qGap[d]);
        rMin = std::min(rMin, rGap[d]);
        qaMost = std::max(qaMost, qa), raMost = std::max(raMost, ra);
        qpMost = std::max(qpMost, qp), rpMost = std::max(rpMost, rp);
    }
    constexpr double kErrorPerSize = 10000.0 * 2 * 0x1p-49; // 10000 * 2M * 16u, per M
    const double sizePerAbility = std::fabs(perAbility);
    // How far from a whole number a value may be and still round to it
    // whatever the small errors.
    const double qReach = 0.5 - (qaMost * sizePerAbility + qpMost * perPower) * kErrorPerSize * slack;
    const double rReach = 0.5 - (raMost * sizePerAbility + rpMost * perPower) * kErrorPerSize * slack;
    constexpr double kLimit = 0x1p50;
    constexpr double kRound = 0x1p52; // added and taken away, rounds a value below it to whole, halves to even
    // A gap less the field's minimum is never negative (nor is the
    // extended one), so only the upper end needs a check; NaN fails it.
    auto settle = [&](double gap, double min, double reach, long long& out) {
        double y = (gap - min) * 10000.0;
        if (!(y < kLimit)) return false;
        double whole = (y + kRound) - kRound;
        if (!(std::fabs(y - whole) < reach)) return false;
        out = toThousandths(static_cast<long long>(whole));
        return true;
    };
    for (int d = 0; d < kDrivers; ++d)
        if (!settle(qGap[d], qMin, qReach, q[d]) || !settle(rGap[d], rMin, rReach, r[d])) return false;
    return true;
#else
    (void)in, (void)ratio, (void)q, (void)r, (void)slack;
    return false;
#endif
}

} // namespace vt
