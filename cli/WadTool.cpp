/*
 * Runs the "wad" subcommands on a car archive. wadCommand chooses a subcommand by its name and
 * word count. Each subcommand reads the archive directory through readWadDirectory. An Error that
 * a subcommand lets escape becomes one error line and status 1. check instead counts problems
 * entry by entry and prints them on standard output. Any other word list prints the usage and
 * gives status 2.
 */
#include "WadTool.h"

#include "CliSession.h"

#include "veltrano/core/Error.h"
#include "veltrano/core/FileIO.h"
#include "veltrano/core/PrintableText.h"
#include "veltrano/wad/CarshapeMesh.h"
#include "veltrano/wad/TyreTable.h"
#include "veltrano/wad/WadArchive.h"
#include "veltrano/wad/WadExtract.h"

#include <cstdio>

namespace vt::cli {

namespace {

// Prints one line per entry: its index, offset, size and the shown name made printable.
int list(const std::string& file) {
    WadArchive a = readWadDirectory(file);
    for (std::size_t i = 0; i < a.size(); ++i)
        std::printf("%zu %d %d %s\n", i, a.entries[i].offset, a.entries[i].size, printable(wadShownName(a.rawNames[i])).c_str());
    return 0;
}

// The name is looked up first as a stored or shown name, in directory order, and the first hit
// wins. Only after that does it try findEntry with the name's lookup form.
int extract(const std::string& file, const std::string& name, const std::string& out) {
    WadArchive a = readWadDirectory(file);
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < a.size() && !found; ++i)
        if (wadStoredName(a.rawNames[i]) == name || wadShownName(a.rawNames[i]) == name) found = i;
    if (!found) found = a.findEntry(wadLookupName(name));
    if (!found) {
        say("error: " + file + " has no entry named \"" + name + "\"");
        return 1;
    }
    Bytes data = a.readEntry(*found);
    writeFileAtomic(out, data);
    return 0;
}

int extractAll(const std::string& file, const std::string& dir) {
    // Problems do not stop the extraction. They are reported afterwards with the count of entries
    // written, and any problem makes the status 1.
    WadExtraction x = extractWadArchive(file, dir);
    for (const std::string& p : x.problems) say("error: " + file + ": " + p);
    std::printf("%zu entries extracted into %s\n", x.written, dir.c_str());
    return x.problems.empty() ? 0 : 1;
}

int check(const std::string& file) {
    WadArchive a;
    // A directory that cannot be parsed counts as one problem on standard output with status 1;
    // Errors other than FormatError still reach wadCommand.
    try {
        a = readWadDirectory(file);
    } catch (const FormatError& e) {
        std::printf("problem: %s\n", printable(e.what()).c_str());
        return 1;
    }
    std::size_t problems = 0, objects = 0;
    auto problem = [&](const std::string& what) {
        std::printf("problem: %s\n", printable(what).c_str());
        ++problems;
    };
    // Only ".gp4" objects and the collision mesh entry are decoded, and the mesh entry is read as
    // a tyre table.
    std::optional<std::size_t> mesh = a.collisionMeshEntry();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& name = a.lookupNames[i];
        // The name must be longer than ".gp4" itself, and the suffix is compared case-sensitively
        // on the lookup name.
        bool object = name.size() > 4 && name.compare(name.size() - 4, 4, ".gp4") == 0;
        if (!object && mesh != i) continue;
        // Each entry's failure is counted and the loop goes on, so one run lists every broken
        // entry.
        try {
            WadEntryData e = a.openEntryAt(i);
            std::string source = file + ": " + wadShownName(a.rawNames[i]);
            if (object) {
                ++objects;
                decodeCarshape(e.bytes, source);
            } else {
                readTyreTable(e.bytes, source);
            }
        } catch (const Error& e) {
            problem(e.what());
        }
    }
    std::printf("%zu entries, %zu carshape objects, %zu problems\n", a.size(), objects, problems);
    return problems ? 1 : 0;
}

} // namespace

// "extract" with three words after it extracts one entry to OUT; with two it extracts the whole
// archive into DIR. Any other count falls through to the usage line.
int wadCommand(const std::vector<std::string>& args) {
    const std::string sub = args.empty() ? std::string() : args[0];
    try {
        if (sub == "list" && args.size() == 2) return list(args[1]);
        if (sub == "extract" && args.size() == 4) return extract(args[1], args[2], args[3]);
        if (sub == "extract" && args.size() == 3) return extractAll(args[1], args[2]);
        if (sub == "check" && args.size() == 2) return check(args[1]);
    } catch (const Error& e) {
        say("error: " + std::string(e.what()));
        return 1;
    }
    say("usage: veltrano-cli wad list FILE | wad extract FILE NAME OUT | wad extract FILE DIR | wad check FILE");
    return 2;
}

} // namespace vt::cli
