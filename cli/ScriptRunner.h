#pragma once
// Runs the lines of an editing script on an imported editor: value changes as
// a user makes them (so their change and click rules run), handler clicks,
// queued dialog answers, field drags, expectations and state dumps.
#include <istream>
#include <string>

namespace vt::cli {

class CliSession;

enum class LineResult {
    Continue, // the line ran (or was a comment)
    Failed,   // a handler ended on an error, an expectation did not hold ...
    BadUsage, // the line is not a valid script line
    Ended,    // the main window was closed: the rest of the script is not run
};

class ScriptRunner {
public:
    explicit ScriptRunner(CliSession& session) : s_(session) {}
    // Runs one line and says why it failed on standard error.
    LineResult runLine(const std::string& line);
    // Runs every line in order, stopping at the first that does not
    // continue; returns the exit status (0, 1 or 2).
    int run(std::istream& in);

private:
    static std::string textOf(const std::string& rest);
    LineResult change(const std::string& verb, const std::string& rest);
    LineResult click(const std::string& rest);
    LineResult answer(const std::string& rest);
    LineResult drag(const std::string& rest);
    LineResult expect(const std::string& rest);
    LineResult dump(const std::string& rest);
    LineResult pending();

    CliSession& s_;
};

} // namespace vt::cli
