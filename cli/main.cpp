// veltrano-cli [--game PATH] COMMAND [ARGS]: the editor without its window.
// It runs the very rules the window runs, with the dialogs answered from the
// command line. Exit status 0 on success, 1 when a command or an expectation
// fails, 2 on bad usage (named in one line on the standard error).
#include "CliSession.h"
#include "DemoInstall.h"
#include "RenderCommand.h"
#include "RestoreCommand.h"
#include "ScriptRunner.h"
#include "StateJson.h"
#include "WadTool.h"

#include "veltrano/core/Cycle.h"
#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"

#include <QCommandLineParser>
#include <QStringList>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The text printed by --help or the "help" command. It names every command and script verb, so it
// must stay in step with the dispatch in main and in ScriptRunner::runLine.
const char* const kUsage =
    "usage: veltrano-cli [--game PATH] COMMAND [ARGS]\n"
    "       veltrano-cli --help | --version\n"
    "  --game PATH            a game folder or its executable, for this run only;\n"
    "                         also --game=PATH\n"
    "commands:\n"
    "  locate                 print the game folder the editor would use (exit 1 when none)\n"
    "  dump [--out FILE]      Import All, then the whole state as JSON\n"
    "  run SCRIPT             Import All, then the script's lines (SCRIPT '-' reads standard input)\n"
    "  commands               list every handler a script can click\n"
    "  demo-install DIR [--layout A|B] [--large]\n"
    "                         write the generated demo installation\n"
    "  wad list FILE | wad extract FILE NAME OUT | wad extract FILE DIR | wad check FILE\n"
    "  render OUT.png|--all DIR [--camera C|T|1..10|R|F|V] [--size WxH] [--team 1..11]\n"
    "                         Import All, then the preview through a quick camera as PNG, no display\n"
    "                         needed (default C, 640x480, team 1; --all: DIR/camera-C.png ... camera-V.png)\n"
    "  restore                put back every game file that has an .original copy, all or nothing\n"
    "script lines:\n"
    "  set KEY TEXT | caption KEY TEXT | position KEY N | colour KEY R G B | select KEY N | check KEY 0|1\n"
    "  click HANDLER [CONTROL] | drag KEY DX DY | expect KEY FIELD VALUE | dump FILE | pending\n"
    "  answer yes|cancel | answer mine|theirs | answer file PATH [FILTER_INDEX] | answer colour R G B | # comment\n";

// Bad usage: what was wrong, in one line, and where to read more.
int badUsage(const std::string& what) {
    // Every bad-usage message is one line on standard error, and the status is always 2.
    vt::cli::say("veltrano-cli: " + what + " (see 'veltrano-cli --help')");
    return 2;
}

// Arguments a command does not take: a misplaced --game is named as such.
int unexpected(const std::string& command, const std::vector<std::string>& args) {
    // Options after the command arrive as the command's own words, so "locate --game X" lands here
    // and gets a hint instead of a plain rejection. Callers pass at least one word, since
    // args.front() is read.
    for (const auto& a : args)
        if (a == "--game" || a.rfind("--game=", 0) == 0) return badUsage("--game goes before the command: veltrano-cli --game PATH " + command);
    return badUsage(command + " does not take '" + args.front() + "'");
}

// Takes no words, or exactly "--out FILE". Without --out the JSON goes to standard output.
int dump(const std::string& game, const std::vector<std::string>& args) {
    std::string out;
    if (args.size() == 2 && args[0] == "--out") out = args[1];
    else if (args.size() == 1 && args[0] == "--out") return badUsage("missing value after '--out'");
    else if (!args.empty()) return unexpected("dump", args);
    vt::cli::CliSession s(game);
    // A failed import ends with status 1 before any JSON is produced.
    if (!s.importAll()) return 1;
    std::string json = vt::cli::stateJson(s.editor());
    if (out.empty()) {
        std::fwrite(json.data(), 1, json.size(), stdout);
        // A failed flush, such as a full or closed standard output, gives status 1 even though the
        // text was handed over.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The file is written only through the editor's guarded call, and a false result from it
    // becomes status 1.
    return s.editor().guarded([&] { vt::writeTextFileAtomic(out, json); }) ? 0 : 1;
}

int run(const std::string& game, const std::vector<std::string>& args) {
    if (args.empty()) return badUsage("run needs a SCRIPT (a file, or '-' for the standard input)");
    // The extra words are reported starting from the first one after SCRIPT.
    if (args.size() != 1) return unexpected("run", {args.begin() + 1, args.end()});
    std::ifstream file;
    std::istream* in = &std::cin;
    if (args[0] != "-") {
        std::error_code ec;
        // A directory is never opened, so it falls into the same "cannot open" error as a missing
        // file. Binary mode keeps the bytes as written; runLine strips line-end characters itself.
        if (!std::filesystem::is_directory(args[0], ec)) file.open(args[0], std::ios::binary);
        if (!file.is_open()) {
            vt::cli::say("error: cannot open the script " + args[0]);
            return 1;
        }
        in = &file;
    }
    // The script is opened before the import, so a bad path fails without importing anything.
    vt::cli::CliSession s(game);
    if (!s.importAll()) return 1;
    // The status is the runner's own: 0, 1 or 2.
    return vt::cli::ScriptRunner(s).run(*in);
}

int locate(const std::string& game) {
    vt::cli::CliSession s(game);
    // Locating fills the install's folder, its Located flag and the list of places tried.
    vt::locateGame(s.editor());
    const vt::GameInstall& in = s.editor().install;
    if (!in.Located) {
        vt::cli::say("error: no game installation was located; tried, in order:");
        for (const auto& line : in.tried) vt::cli::say("  " + line);
        return 1;
    }
    std::printf("%s\n", s.editor().install.GameFolder.c_str());
    return 0;
}

// Lists the handler names without importing the game.
int commands(const std::string& game) {
    vt::cli::CliSession s(game);
    for (const auto& n : s.editor().commandNames()) std::printf("%s\n", n.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail with "File too large", reported
    // as any other write error, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Number text always uses "." whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    // The tool's own options come before the command; what follows the
    // command is the command's.
    QStringList qargs;
    // argv[0] is included because QCommandLineParser::parse takes the first element as the program
    // name.
    for (int i = 0; i < argc; ++i) qargs << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // Single-dash words are read as long options, so "-game" acts as "--game" and "-help" as
    // "--help".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Everything after the first positional word stays positional, so a command's own options such
    // as "--out" or "--all" reach it untouched.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption gameOption(QStringLiteral("game"), {}, QStringLiteral("PATH"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({gameOption, helpOption, versionOption});
    if (!parser.parse(qargs)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& n = unknown.first();
            // A one-letter option is named with one dash and any longer one with two, as it would
            // have been typed.
            return badUsage("unknown option '" + std::string(n.size() == 1 ? "-" : "--") + n.toStdString() + "'");
        }
        QString e = parser.errorText(); // "Missing value after '--game'."
        if (e.endsWith('.')) e.chop(1);
        // Qt's message is reshaped into badUsage's one-line form by dropping the final period and
        // lowering the first letter.
        if (!e.isEmpty()) e[0] = e[0].toLower();
        return badUsage(e.toStdString());
    }
    std::vector<std::string> args;
    for (const QString& a : parser.positionalArguments()) args.push_back(a.toLocal8Bit().toStdString());
    // Help wins over --version and over any command.
    if (parser.isSet(helpOption) || (!args.empty() && args[0] == "help")) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (parser.isSet(versionOption)) {
        std::puts("veltrano-cli " VELTRANO_VERSION);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::string game;
    if (parser.isSet(gameOption)) {
        const std::string given = parser.value(gameOption).toLocal8Bit().toStdString();
        // "--game=" with nothing after it is rejected rather than treated as no game.
        if (given.empty()) return badUsage("--game needs a PATH");
        // Absolute, so that the game stays the same whatever folder a
        // handler works in.
        std::error_code ec;
        auto abs = std::filesystem::absolute(given, ec);
        game = ec ? given : abs.string();
    }
    if (args.empty()) return badUsage("no command given");
    const std::string command = args[0];
    args.erase(args.begin());
    // Any exception that a command lets escape becomes one error line with status 1; bad usage is
    // returned as 2 without throwing.
    try {
        if (command == "demo-install") return vt::cli::demoInstallCommand(args);
        if (command == "wad") return vt::cli::wadCommand(args);
        if (command == "dump") return dump(game, args);
        if (command == "run") return run(game, args);
        if (command == "render") return vt::cli::renderCommand(game, args);
        if (command == "restore") return vt::cli::restoreCommand(game, args);
        // locate and commands take no further words.
        if (command == "locate") return args.empty() ? locate(game) : unexpected(command, args);
        if (command == "commands") return args.empty() ? commands(game) : unexpected(command, args);
    } catch (const std::exception& e) {
        vt::cli::say("error: " + std::string(e.what()));
        return 1;
    }
    // Reached only when no command name matched.
    return badUsage("unknown command '" + command + "'");
}
