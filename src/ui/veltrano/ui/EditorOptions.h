#pragma once
// The editor's command line: veltrano [--game PATH] [--screenshots DIR]
// [FILE...] | --help | --version, besides Qt's own options (-style NAME,
// -platform NAME, ...), which are left for QApplication. Parsed before
// anything of Qt's GUI starts, so that --help, --version and a bad option
// are answered without a display.
#include <QString>
#include <QStringList>

namespace vt {

struct EditorOptions {
    QString game;        // --game PATH or --game=PATH; empty when not given
    QString screenshots; // --screenshots DIR
    QStringList files;   // team, camera-set and performance files to open
    bool help = false;
    bool version = false;
    bool styleGiven = false; // -style NAME (or --style, -style=NAME) was given
    // What was wrong with the command line, in one line ("unknown option
    // '--bogus'"); empty when it was good.
    QString error;
};

// args: the program's arguments without the program's name.
EditorOptions parseEditorOptions(const QStringList& args);

// The text of --help.
extern const char* const kEditorUsage;

} // namespace vt
