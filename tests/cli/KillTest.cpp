// A real kill -9 of veltrano-cli at random moments of a large archive
// rewrite: after the next run the archive is the old or the new one, whole,
// and no temporary file is left. A file-size limit is a write error.
#include "CliRunner.h"

#include "veltrano/core/FileIO.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

const char* const kDeleteScript = "select LMDDelTeam 4\nanswer yes\nclick LMDButton15Click\n";

// Starts the tool on the script; returns its process id. With a file-size
// limit, the child runs under it.
pid_t start(const Cli& cli, const std::string& game, const std::string& script, const std::string& prefix,
            rlim_t sizeLimit = RLIM_INFINITY, const std::string& errors = "/dev/null") {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", cli.configFolder().c_str(), 1);
        ::setenv("WINEPREFIX", prefix.c_str(), 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen(errors.c_str(), "w", stderr);
        if (sizeLimit != RLIM_INFINITY) {
            rlimit l{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        ::execl(VELTRANO_CLI, VELTRANO_CLI, "--game", game.c_str(), "run", script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(KillDuringArchiveRewrite, TheNextRunFindsTheOldOrTheNewArchiveAndNoLeftovers) {
    Cli cli;
    TempDir work;
    std::string game = work.file("game");
    if (!cli.demo(game, {"--large"})) GTEST_SKIP() << "the demo installation is not available";
    work.write("delete.txt", kDeleteScript);
    std::string script = work.file("delete.txt"), wad = game + "/cars.wad", prefix = work.file("no-prefix");
    Bytes before = readFile(wad), exe = readFile(game + "/GP4.exe");
    auto reset = [&] {
        writeFileAtomic(wad, before);
        fs::remove(wad + ".original");
    };

    // One undisturbed run: the new archive and how long the run takes.
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = start(cli, game, script, prefix);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Bytes after = readFile(wad);
    ASSERT_NE(after, before);
    reset();

    std::mt19937 rng(20261212);
    std::uniform_int_distribution<long> when(0, took.count());
    int oldSeen = 0, newSeen = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        pid = start(cli, game, script, prefix);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        // The next run completes or clears what the killed one left.
        CliResult next = cli.run({"--game", game, "dump", "--out", work.file("state.json")});
        ASSERT_EQ(next.status, 0) << next.err;
        Bytes now = readFile(wad);
        EXPECT_TRUE(now == before || now == after) << "a broken archive";
        (now == before ? oldSeen : newSeen)++;
        EXPECT_EQ(readFile(game + "/GP4.exe"), exe);
        if (fs::exists(wad + ".original")) EXPECT_EQ(readFile(wad + ".original"), before);
        for (auto& e : fs::recursive_directory_iterator(game))
            EXPECT_FALSE(isLeftoverName(e.path().filename().string())) << e.path();
        EXPECT_FALSE(fs::exists(game + "/.veltrano-journal"));
        reset();
    }
    std::printf("killed runs: %d left the old archive, %d the new one\n", oldSeen, newSeen);
}

TEST(KillDuringArchiveRewrite, AFileSizeLimitIsAWriteErrorThatChangesNothing) {
    Cli cli;
    TempDir work;
    std::string game = work.file("game");
    if (!cli.demo(game)) GTEST_SKIP() << "the demo installation is not available";
    work.write("delete.txt", kDeleteScript);
    std::string wad = game + "/cars.wad";
    Bytes before = readFile(wad);
    pid_t pid = start(cli, game, work.file("delete.txt"), work.file("no-prefix"), 64 * 1024, work.file("errors"));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string err = readText(work.file("errors"));
    EXPECT_NE(err.find("File too large"), std::string::npos) << err;
    EXPECT_NE(err.find("cars.wad"), std::string::npos) << err;
    EXPECT_NE(err.find("Nothing was changed"), std::string::npos) << err;
    EXPECT_EQ(readFile(wad), before);
    EXPECT_FALSE(fs::exists(wad + ".original"));
    for (auto& e : fs::recursive_directory_iterator(game)) EXPECT_FALSE(isLeftoverName(e.path().filename().string())) << e.path();
}

} // namespace
} // namespace vt::test
