#pragma once
// Runs a writing command in a child process with the file layer's fault seam
// armed at its n-th write, rename or flush (n == 0: unarmed, only counting),
// so that a stop there ends the child and not the test.
#include "veltrano/core/FaultSeam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace vt::test {

// prepare runs in the child before the seam is armed; act is the command
// (true when it succeeded). Returns the child's exit status: 0 or 1 for act's
// result, the seam's own status when it ended the child there, -1 after a
// signal. *steps receives the operations the child passed.
inline int runInChild(const std::function<void()>& prepare, const std::function<bool()>& act, std::uint64_t n, int err,
                      std::uint64_t* steps = nullptr) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        prepare();
        if (n) faultseam::arm(n, err);
        else faultseam::disarm();
        bool ok = act();
        std::uint64_t c = faultseam::count();
        [[maybe_unused]] auto w = ::write(fds[1], &c, sizeof c);
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    std::uint64_t c = 0;
    [[maybe_unused]] auto r = ::read(fds[0], &c, sizeof c);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (steps) *steps = c;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vt::test
