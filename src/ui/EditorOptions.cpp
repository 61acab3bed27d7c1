/*
 * Reads the editor's command line into an EditorOptions value. Qt's own options are taken out
 * first, each with its value if it has one, then the rest goes through a QCommandLineParser that
 * knows --game, --screenshots, --help and --version. The first problem found is stored as text in
 * o.error and parsing stops there; kEditorUsage is the matching help text.
 */
#include "veltrano/ui/EditorOptions.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>

namespace vt {

const char* const kEditorUsage =
    "usage: veltrano [--game PATH] [--screenshots DIR] [FILE...]\n"
    "       veltrano --help | --version\n"
    "The editor of Grand Prix 4's cameras, cars, teams and drivers.\n"
    "  --game PATH         a game folder or its executable, for this run only\n"
    "                      (the settings are left untouched); also --game=PATH\n"
    "  --screenshots DIR   save pictures of the pages and dialogs into DIR, then end\n"
    "  FILE...             team (.car), camera-set (.cam), tyre-set (.tyr) or\n"
    "                      performance files (.txt, .g4p) to open after Import All\n"
    "  -style NAME         draw the window in the Qt style NAME (Fusion, Windows, ...)\n"
    "  --help              print this help and end\n"
    "  --version           print the version and end\n"
    "See veltrano(1) and veltrano-cli(1).\n";

namespace {

// Qt's own options, read by QApplication: those that take a value, and those
// that stand alone. Each may be written with one dash or two.
const char* const kQtValueOptions[] = {"style", "stylesheet", "platform", "platformpluginpath", "platformtheme",
                                       "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle", "display",
                                       "geometry", "session", "name", "title", "visual", "qmljsdebugger"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// The option's name without its dashes and "=value"; empty for a non-option.
QString optionName(const QString& arg) {
    // A lone "-" and "--" are not options; "--" is handled by the caller as the end of options.
    // For example "--style=Fusion" gives "style", "-geometry" gives "geometry", "file.car" gives
    // "".
    if (!arg.startsWith('-') || arg == "-" || arg == "--") return {};
    QString n = arg.mid(arg.startsWith("--") ? 2 : 1);
    // With no '=', indexOf returns -1 and left(-1) returns the whole string.
    return n.left(n.indexOf('='));
}

// An exact, case-sensitive match against the list; an empty name matches no entry.
bool listed(const QString& name, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* n) { return name == QLatin1String(n); });
}

} // namespace

EditorOptions parseEditorOptions(const QStringList& args) {
    EditorOptions o;
    // Qt's options go to QApplication; the rest to our parser. "--" ends the
    // options: what follows is files, whatever its first character.
    QStringList ours{QStringLiteral("veltrano")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--") {
            // The "--" itself is kept so the parser also treats everything after it as positional.
            ours += args.mid(i);
            break;
        }
        const QString name = optionName(a);
        // A Qt option with a value drops its value too: "-style Fusion" removes both words,
        // "--style=Fusion" only one.
        if (listed(name, kQtValueOptions)) {
            if (name == "style") o.styleGiven = true;
            if (!a.contains('=')) {
                if (i + 1 >= args.size()) {
                    o.error = QStringLiteral("missing value after '%1'").arg(a);
                    return o;
                }
                ++i;
            }
        } else if (!listed(name, kQtFlagOptions)) {
            ours << a;
        }
    }

    QCommandLineParser p;
    // Long-option mode lets "-game PATH" be read as "--game PATH" instead of as the letters g, a,
    // m, e.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption game(QStringLiteral("game"), {}, QStringLiteral("PATH"));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"), {}, QStringLiteral("DIR"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    p.addOptions({game, screenshots, help, version});
    if (!p.parse(ours)) {
        const QStringList unknown = p.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& n = unknown.first();
            // A one-letter name is shown with one dash, a longer one with two, so "-x" reads
            // "unknown option '-x'" and "-foo" reads "unknown option '--foo'".
            o.error = QStringLiteral("unknown option '%1%2'").arg(n.size() == 1 ? "-" : "--", n);
        } else {
            // "Missing value after '--game'."
            QString e = p.errorText();
            // The parser's text loses its full stop and capital so it reads like the editor's own
            // messages.
            if (e.endsWith('.')) e.chop(1);
            if (!e.isEmpty()) e[0] = e[0].toLower();
            o.error = e;
        }
        return o;
    }
    o.help = p.isSet(help);
    o.version = p.isSet(version);
    o.game = p.value(game);
    o.screenshots = p.value(screenshots);
    o.files = p.positionalArguments();
    // "--game=" or "--screenshots=" sets the option with an empty value; that is reported, and
    // help, version and files stay filled in.
    if (p.isSet(game) && o.game.isEmpty()) o.error = QStringLiteral("--game needs a PATH");
    else if (p.isSet(screenshots) && o.screenshots.isEmpty()) o.error = QStringLiteral("--screenshots needs a DIR");
    return o;
}

} // namespace vt
