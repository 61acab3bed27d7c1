// A real kill -9 of veltrano-cli at random moments of a large archive
// rewrite: after the next run the archive is the old or the new one, whole,
// and no temporary file is left; a copy of the killed installation completes
// itself and leaves the original alone. A file-size limit is a write error.
#include "CliRunner.h"

#include "veltrano/core/FileIO.h"

#include <chrono>
#include <map>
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

// Every regular file under root by relative path, the lock file aside.
std::map<std::string, Bytes> filesOf(const std::string& root) {
    std::map<std::string, Bytes> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != ".veltrano-lock")
            out[fs::relative(e.path(), root).string()] = readFile(e.path().string());
    return out;
}

TEST(KillDuringArchiveRewrite, ACopyOfAKilledInstallationCompletesItselfAndLeavesTheOriginalAsItWas) {
    Cli cli;
    TempDir work;
    std::string game = work.file("game"), reference = work.file("reference");
    if (!cli.demo(game, {"--large"})) GTEST_SKIP() << "the demo installation is not available";
    work.write("delete.txt", kDeleteScript);
    std::string script = work.file("delete.txt"), prefix = work.file("no-prefix");
    Bytes before = readFile(game + "/cars.wad");

    // One undisturbed run on a copy: the new archive and how long it takes.
    fs::copy(game, reference, fs::copy_options::recursive);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = start(cli, reference, script, prefix);
    int status = 0;
    ::waitpid(pid, &status, 0);
    auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Bytes after = readFile(reference + "/cars.wad");
    ASSERT_NE(after, before);

    std::mt19937 rng(20261213);
    std::uniform_int_distribution<long> when(0, took.count());
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        pid = start(cli, game, script, prefix);
        std::this_thread::sleep_for(std::chrono::microseconds(when(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        const auto stopped = filesOf(game);

        // The copy's first run completes or clears the copy's own files.
        std::string copy = work.file("copy" + std::to_string(round));
        fs::copy(game, copy, fs::copy_options::recursive);
        CliResult next = cli.run({"--game", copy, "dump", "--out", work.file("state.json")});
        ASSERT_EQ(next.status, 0) << next.err;
        Bytes now = readFile(copy + "/cars.wad");
        EXPECT_TRUE(now == before || now == after) << "a broken archive in the copy";
        for (auto& e : fs::recursive_directory_iterator(copy))
            EXPECT_FALSE(isLeftoverName(e.path().filename().string())) << e.path();
        EXPECT_FALSE(fs::exists(copy + "/.veltrano-journal"));
        EXPECT_TRUE(filesOf(game) == stopped) << "the copy's run changed the installation it was copied from";
        fs::remove_all(copy);

        // And the installation itself, at its own next run.
        CliResult own = cli.run({"--game", game, "dump", "--out", work.file("state.json")});
        ASSERT_EQ(own.status, 0) << own.err;
        now = readFile(game + "/cars.wad");
        EXPECT_TRUE(now == before || now == after) << "a broken archive";
        writeFileAtomic(game + "/cars.wad", before);
        fs::remove(game + "/cars.wad.original");
    }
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
