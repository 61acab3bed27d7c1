/*
 * Counts passes through faultPoint so that a test can make the n-th pass after arm fail. It also
 * holds a flag for skipping physical flushes; a target of zero only counts.
 */
#include "veltrano/core/FaultSeam.h"

#include <atomic>
#include <unistd.h>

namespace vt::faultseam {

namespace {
std::atomic<std::uint64_t> passed{0};
std::atomic<std::uint64_t> target{0};
std::atomic<int> failWith{0};
std::atomic<bool> skipFlushes{false};
} // namespace

void arm(std::uint64_t n, int err) {
    passed = 0;
    failWith = err;
    target = n;
}

void disarm() { arm(0, 0); }

std::uint64_t count() { return passed; }

void skipPhysicalFlushes(bool skip) { skipFlushes = skip; }
bool physicalFlushesSkipped() { return skipFlushes; }

int faultPoint(Op) {
    std::uint64_t k = ++passed;
    if (target == 0 || k != target) return 0;
    // When the armed code is zero, reaching the target ends the process at once with status 86
    // instead of returning.
    if (failWith == 0) ::_exit(86);
    return failWith;
}

} // namespace vt::faultseam
