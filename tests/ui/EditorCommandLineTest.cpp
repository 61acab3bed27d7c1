// The editor program's command line, run as a user runs it: bad options,
// and files opened after Import All. The runs that show the window need a
// display; unattended (--screenshots), dialogs print their messages.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vt {
namespace {

// status stays -1 unless the shell reports a normal exit.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Wraps a value in single quotes for the shell. Each inner quote becomes '\'' (close, escaped
// quote, reopen), so "it's" becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Reads a whole file as bytes. A file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A private home: settings, Wine prefix and data folder of its own.
struct Home {
    test::TempDir dir;
    ProgramRun run(const std::string& program, const std::vector<std::string>& args, const std::string& input = {}) const {
        // Standard input always comes from a file, even when it is empty, so the program never
        // waits on the terminal.
        dir.write("stdin", input);
        // Built by appending: GCC 12 warns falsely on "text" + string here.
        std::string cmd = "timeout -s KILL 120 env";
        auto arg = [&cmd](const char* prefix, const std::string& value) {
            cmd.append(prefix);
            cmd.append(quote(value));
        };
        // Settings, data and Wine prefix point into the temporary folder, so the user's own are
        // never read or written.
        arg(" XDG_CONFIG_HOME=", dir.file("config"));
        arg(" XDG_DATA_HOME=", dir.file("data"));
        arg(" WINEPREFIX=", dir.file("wine"));
        arg(" ", program);
        for (const auto& a : args) arg(" ", a);
        // Each redirection target is quoted like the arguments, so paths with spaces or quotes
        // still work.
        arg(" <", dir.file("stdin"));
        arg(" >", dir.file("out"));
        arg(" 2>", dir.file("err"));
        const int rc = std::system(cmd.c_str());
        // Both outputs are read back after the process ends.
        return ProgramRun{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(dir.file("out")), slurp(dir.file("err"))};
    }
};

// VELTRANO_BINARY_DIR is a string literal, so it joins with the suffix at compile time.
const std::string kEditor = VELTRANO_BINARY_DIR "/app/veltrano";
const std::string kCli = VELTRANO_BINARY_DIR "/cli/veltrano-cli";

// Each bad command line must exit with status 2, print exactly one line on standard error, and
// print nothing on standard output.
TEST(EditorCommandLine, BadOptionsAreNamedInOneLine) {
    Home home;
    const struct {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--bogus"}, "veltrano: unknown option '--bogus' (see 'veltrano --help')\n"},
        {{"--game"}, "veltrano: missing value after '--game' (see 'veltrano --help')\n"},
        {{"file.car", "--game="}, "veltrano: --game needs a PATH (see 'veltrano --help')\n"},
    };
    for (const auto& c : cases) {
        ProgramRun r = home.run(kEditor, c.args);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(r.out, "");
    }
}

TEST(EditorCommandLine, FilesAreOpenedAfterImportAll) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the editor's window needs a display";
    Home home;
    const std::string game = home.dir.file("GP4");
    // Installs a demo game into the private folder for the runs below.
    ASSERT_EQ(home.run(kCli, {"demo-install", game}).status, 0);
    // Files the editor writes itself: a camera set and a performance file.
    const std::string cam = home.dir.file("my-set.cam"), perf = home.dir.file("field.txt");
    // "run -" reads a script from standard input. It writes a camera set, answers the next file
    // dialog with the performance path, then saves the performance file.
    ProgramRun made = home.run(kCli, {"--game", game, "run", "-"},
                        "click WriteCameraSet " + cam + "\nanswer file " + perf + " 1\nclick SavePerformancefile1Click\n");
    ASSERT_EQ(made.status, 0) << made.err;

    const struct {
        std::vector<std::string> files;
        const char* status;
        const char* message; // the one message shown, or nullptr
    } cases[] = {
        {{cam}, "All Camset's Datas have been loaded.", nullptr},
        {{cam, perf}, "Performance Datas loaded", nullptr},
        {{home.dir.file("notes.xyz")}, "failed", "notes.xyz\" is not a team file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.back());
        // With --screenshots the run is unattended, and dialogs print "status: " and "message: "
        // lines to standard output.
        std::vector<std::string> args{"--game=" + game, "--screenshots", home.dir.file("pictures")};
        args.insert(args.end(), c.files.begin(), c.files.end());
        ProgramRun r = home.run(kEditor, args);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("status: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.status), std::string::npos) << r.out;
        // When no message is expected, not a single "message: " line may appear.
        if (c.message) EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        else EXPECT_EQ(r.out.find("message: "), std::string::npos) << r.out;
    }
}

TEST(EditorCommandLine, WithoutAGameTheFirstRunQuitsWithOne) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the editor's window needs a display";
    Home home;
    // A game folder that does not exist must end the run with status 1, after the first-run screen
    // was captured.
    ProgramRun r = home.run(kEditor, {"--game", home.dir.file("nowhere"), "--screenshots", home.dir.file("pictures")});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("first-run.png"), std::string::npos) << r.out;
}

} // namespace
} // namespace vt
