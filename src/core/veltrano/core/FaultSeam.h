#pragma once
// A test hook in the file layer: every write, rename and flush that the
// game-file writes make passes through faultPoint(), which can be armed to
// fail the N-th such operation with a chosen system error, or to end the
// process there as a kill would. Unarmed, it only counts.
#include <cstdint>

namespace vt::faultseam {

enum class Op { Write, Rename, Flush };

// Arms the seam: the n-th operation from now (1-based) fails with err, or
// ends the process at once (_exit) when err is 0. n == 0 disarms.
void arm(std::uint64_t n, int err);
void disarm();
// Operations passed since the last arm/disarm.
std::uint64_t count();

// Tests that stop processes (not machines) may skip the physical flushes to
// run faster; the flushes are still counted and can still fail.
void skipPhysicalFlushes(bool skip);
bool physicalFlushesSkipped();

// Called before each operation. Returns 0 to go on, or the errno the
// operation must fail with. May not return (process end).
int faultPoint(Op op);

} // namespace vt::faultseam
