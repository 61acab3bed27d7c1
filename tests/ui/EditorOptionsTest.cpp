// The editor's command line: its own options, files, and Qt's options left
// for QApplication.
#include "veltrano/ui/EditorOptions.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Each row gives the arguments, then the expected game, screenshots folder, files, and the help,
// version and style flags.
TEST(EditorOptions, GoodCommandLines) {
    const struct {
        QStringList args;
        QString game, screenshots;
        QStringList files;
        bool help, version, style;
    } cases[] = {
        {{}, {}, {}, {}, false, false, false},
        {{"--game", "/g"}, "/g", {}, {}, false, false, false},
        {{"--game=/g"}, "/g", {}, {}, false, false, false},
        {{"-game", "/g"}, "/g", {}, {}, false, false, false},
        {{"--game=/a", "--game", "/b"}, "/b", {}, {}, false, false, false},
        {{"--screenshots", "out", "--game=/g"}, "/g", "out", {}, false, false, false},
        {{"team.car", "--game", "/g", "set.cam"}, "/g", {}, {"team.car", "set.cam"}, false, false, false},
        {{"--", "--odd.car"}, {}, {}, {"--odd.car"}, false, false, false},
        {{"-style", "Fusion", "a.txt"}, {}, {}, {"a.txt"}, false, false, true},
        {{"--style=Windows"}, {}, {}, {}, false, false, true},
        {{"-platform", "xcb", "-reverse", "b.g4p"}, {}, {}, {"b.g4p"}, false, false, false},
        {{"--help"}, {}, {}, {}, true, false, false},
        {{"-h"}, {}, {}, {}, true, false, false},
        {{"--version"}, {}, {}, {}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EditorOptions o = parseEditorOptions(c.args);
        // A good command line leaves the error empty.
        EXPECT_EQ(o.error.toStdString(), "");
        EXPECT_EQ(o.game, c.game);
        EXPECT_EQ(o.screenshots, c.screenshots);
        EXPECT_EQ(o.files, c.files);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
        EXPECT_EQ(o.styleGiven, c.style);
    }
}

// An unknown option is named without its "=value" part, and an option missing its value is named
// as typed.
TEST(EditorOptions, BadCommandLinesAreNamed) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"file.car", "--frobnicate=1"}, "unknown option '--frobnicate'"},
        {{"--game"}, "missing value after '--game'"},
        {{"--game="}, "--game needs a PATH"},
        {{"--screenshots"}, "missing value after '--screenshots'"},
        {{"-style"}, "missing value after '-style'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(parseEditorOptions(c.args).error.toStdString(), c.error);
    }
}

} // namespace
} // namespace vt
