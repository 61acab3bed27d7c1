#pragma once
// Runs the built veltrano-cli in a private environment: its own settings
// folder and an empty Wine prefix, so that no test sees the user's game.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vt::test {

struct CliResult {
    int status = -1;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q.append("'\\''");
        else q.push_back(c);
    }
    q.push_back('\'');
    return q;
}

inline std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class Cli {
public:
    Cli() { std::filesystem::create_directories(home_.file("config")); }
    // The private settings folder (XDG_CONFIG_HOME of every run).
    std::string configFolder() const { return home_.file("config"); }
    // Environment variables removed for every run (DISPLAY, ...).
    std::vector<std::string> unset;

    CliResult run(const std::vector<std::string>& args, const std::string& input = {}) const {
        home_.write("stdin", input);
        // Built by appending: GCC 12 warns falsely on "text" + string here.
        // A run still blocked after two minutes (a read waiting on a pipe)
        // is killed: it fails its test instead of holding up the suite.
        std::string cmd = "timeout -s KILL 120 env";
        auto arg = [&cmd](const std::string& prefix, const std::string& value) {
            cmd.append(prefix);
            cmd.append(shellQuote(value));
        };
        for (auto& name : unset) arg(" -u ", name);
        arg(" XDG_CONFIG_HOME=", configFolder());
        arg(" WINEPREFIX=", home_.file("no-prefix"));
        arg(" ", VELTRANO_CLI);
        for (auto& a : args) arg(" ", a);
        arg(" <", home_.file("stdin"));
        arg(" >", home_.file("stdout"));
        arg(" 2>", home_.file("stderr"));
        int rc = std::system(cmd.c_str());
        CliResult r;
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = readText(home_.file("stdout"));
        r.err = readText(home_.file("stderr"));
        return r;
    }

    // Runs a script on a game; the script is given on standard input.
    CliResult script(const std::string& game, const std::string& lines) const {
        return run({"--game", game, "run", "-"}, lines);
    }

    // Writes a demo installation; false when this build cannot make one.
    bool demo(const std::string& dir, std::initializer_list<std::string> extra = {}) const {
        std::vector<std::string> args{"demo-install", dir};
        args.insert(args.end(), extra.begin(), extra.end());
        CliResult r = run(args);
        if (r.status != 0 && r.err.find("not available") != std::string::npos) return false;
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0;
    }

    // Whether every named handler can be clicked in this build.
    bool hasHandlers(std::initializer_list<std::string> names) const {
        CliResult r = run({"commands"});
        std::istringstream in(r.out);
        std::vector<std::string> have;
        for (std::string l; std::getline(in, l);) have.push_back(l);
        for (auto& n : names)
            if (std::find(have.begin(), have.end(), n) == have.end()) return false;
        return true;
    }

private:
    TempDir home_;
};

// A demo installation in a temporary folder, or a skipped test.
#define VT_REQUIRE_DEMO(cli, dir)                                                       \
    do {                                                                                \
        if (!(cli).demo(dir)) GTEST_SKIP() << "the demo installation is not available"; \
    } while (0)

} // namespace vt::test
