// Two veltrano-cli processes on one installation, both past Import All
// before either applies: the second Apply All keeps the first one's change,
// and a field both changed is refused with one message naming it, nothing
// written. Picture swaps are listed by `pending`.
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

struct Pair {
    CliResult first, second;
};

// Starts both scripts, waits until both have imported, then feeds the
// first script's lines, lets it end, and feeds the second's.
Pair runBothImportedFirst(const Cli& cli, const std::string& game, const std::string& first, const std::string& second) {
    TempDir t;
    t.write("first.txt", first);
    t.write("second.txt", second);
    // Built by appending: GCC 12 warns falsely on "text" + string here.
    auto q = [](const std::string& s) { return shellQuote(s); };
    std::string cliRun = "env XDG_CONFIG_HOME=";
    cliRun += q(cli.configFolder());
    cliRun += " WINEPREFIX=";
    cliRun += q(t.file("no-prefix"));
    cliRun += " ";
    cliRun += q(VELTRANO_CLI);
    cliRun += " --game ";
    cliRun += q(game);
    cliRun += " run -";
    std::string script = "cd ";
    script += q(t.str());
    script += " || exit 1; mkfifo f1 f2 || exit 1; (";
    script += cliRun;
    script += " <f1 >o1 2>e1; echo $? >r1) & (";
    script += cliRun;
    script += " <f2 >o2 2>e2; echo $? >r2) & exec 3>f1 4>f2; "
              "n=0; until grep -q 'Import Done' e1 2>/dev/null && grep -q 'Import Done' e2 2>/dev/null; do "
              "n=$((n+1)); [ $n -gt 1200 ] && break; sleep 0.05; done; "
              "cat first.txt >&3; exec 3>&-; until [ -s r1 ]; do sleep 0.05; done; "
              "cat second.txt >&4; exec 4>&-; until [ -s r2 ]; do sleep 0.05; done";
    std::string cmd = "timeout -s KILL 60 sh -c ";
    cmd += q(script);
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    Pair p;
    // An exit status never written (the run was stopped) reads as -1.
    auto status = [&t](const char* name) {
        std::string text = readText(t.file(name));
        return text.empty() ? -1 : std::atoi(text.c_str());
    };
    p.first.status = status("r1");
    p.second.status = status("r2");
    p.first.err = readText(t.file("e1"));
    p.second.err = readText(t.file("e2"));
    return p;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& lead) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.rfind(lead, 0) == 0) out.push_back(line);
        at = end + 1;
    }
    return out;
}

TEST(TwoCliEditors, DifferentFieldsAreMergedAndTheSameFieldIsRefused) {
    struct Case {
        const char* name;
        const char* second; // the second process's change
        int status;
        const char* expectAfter; // what a third run then finds
    };
    const Case cases[] = {
        {"different fields", "set LMDDN0 Second\n", 0, "expect LMDEdit3 text 7\nexpect LMDDN0 text Second\n"},
        {"the same field", "set LMDEdit3 9\nset LMDDN0 Second\n", 1, "expect LMDEdit3 text 7\nexpect LMDDN0 text michael schumacher\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cli cli;
        TempDir g;
        VT_REQUIRE_DEMO(cli, g.str());
        Pair p = runBothImportedFirst(cli, g.str(), "set LMDEdit3 7\nclick ExportClick\n",
                                      std::string(c.second) + "click ExportClick\n");
        EXPECT_EQ(p.first.status, 0) << p.first.err;
        EXPECT_EQ(p.second.status, c.status) << p.second.err;
        std::vector<std::string> messages = linesStartingWith(p.second.err, "message: ");
        if (c.status == 1) {
            ASSERT_EQ(messages.size(), 1u) << p.second.err;
            EXPECT_NE(messages[0].find("Cameras › Camera 2 › X (here 9, in the files 7)"), std::string::npos) << messages[0];
        } else {
            EXPECT_TRUE(messages.empty()) << p.second.err;
        }
        CliResult after = cli.script(g.str(), c.expectAfter);
        EXPECT_EQ(after.status, 0) << after.err;
    }
}

TEST(TwoCliEditors, APictureSwapIsPending) {
    Cli cli;
    TempDir g;
    VT_REQUIRE_DEMO(cli, g.str());
    CliResult r = cli.script(g.str(), "select LMDImage1 0\nselect LMDImage2 1\nclick LMDButton11Click\npending\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> pending = linesStartingWith(r.err, "pending: ");
    ASSERT_EQ(pending.size(), 1u) << r.err;
    EXPECT_EQ(pending[0], "pending: Images › Swap Ferrari and Mclaren pictures");
}

} // namespace
} // namespace vt::test
