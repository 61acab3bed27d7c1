/*
 * Reads performance files into the parameter store's fields. readg4p reduces each "key=value" line
 * to its value, and FieldBuffer takes comma-separated values apart. LineCursor walks the lines and
 * throws when the file ends inside a section. The text layout is driven by section headers
 * wherever they appear, while the sectioned layout is read purely by position, one section after
 * another, skipping each header line.
 */
#include "veltrano/editorfiles/PerformanceFile.h"

#include "TeamFileDisplay.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/FieldCodec.h"
#include "veltrano/core/NumberText.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

namespace {
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}
// Drops NUL characters, which may pad names.
std::string withoutZeros(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != 0) out.push_back(c);
    return out;
}
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The lines of a file taken one after another; reading past the end inside
// a section is an error naming the file and the section.
class LineCursor {
public:
    LineCursor(const std::string& path, const std::vector<std::string>& lines) : path_(path), lines_(lines) {}
    bool atEnd() const { return pos_ >= lines_.size(); }
    // The inside text names the section in the error raised when no line is left.
    const std::string& next(const char* inside) {
        if (atEnd()) throw FormatError(path_ + ": the file ends inside " + inside);
        return lines_[pos_++];
    }
    void skip(std::size_t n, const char* inside) {
        for (std::size_t i = 0; i < n; ++i) next(inside);
    }

private:
    // The cursor holds references, so it must not outlive the path and the lines it was built on.
    const std::string& path_;
    const std::vector<std::string>& lines_;
    std::size_t pos_ = 0;
};

void readTeamBlock(Editor& ed, LineCursor& in, int i) {
    auto& s = ed.store;
    const char* where = "a team block";
    // A team block is four lines (name, performance, first driver, second driver); all four are
    // consumed even for an ignored block, so the cursor stays on the next header.
    std::string name = readg4p(in.next(where));
    FieldBuffer perf(readg4p(in.next(where)));
    std::string drivers[2] = {readg4p(in.next(where)), readg4p(in.next(where))};
    if (i >= kTeams) return; // the field has eleven teams; further blocks have no place
    // The name line is "team,engine"; without a comma the whole line becomes the engine name and
    // the team name is cleared.
    auto comma = name.find(',');
    s.setText(key("LMDTN", i), withoutZeros(comma == std::string::npos ? "" : name.substr(0, comma)));
    s.setText(key("LMDEN", i), withoutZeros(comma == std::string::npos ? name : name.substr(comma + 1)));
    s.setText(key("LMDPR", i), perf.next());
    s.setText(key("LMDPQ", i), perf.next());
    s.setText(key("LMDFA", i), perf.next());
    for (int j = 0; j < 2; ++j) {
        // The drivers of team i are 2i and 2i+1, so team 3 has drivers 6 and 7.
        int d = 2 * i + j;
        FieldBuffer f(drivers[j]);
        s.setText(key("LMDNB", d), f.next());
        s.setText(key("LMDDN", d), withoutZeros(f.next()));
        s.setText(key("LMDRA", d), f.next());
        s.setText(key("LMDRV", d), f.next());
        s.setText(key("LMDQA", d), f.next());
        s.setText(key("LMDQV", d), f.next());
    }
}

void showGears(Editor& ed, int t, const std::string& value) {
    int gears = parseInt(value);
    // The caption keeps the text exactly as read, and team t drives UpDown t+12, so team 0 uses
    // UpDown12.
    ed.store.setCaption(key("PanelCG", t), value);
    // Set as the program sets an up-down: its click rule does not run.
    ed.store.setPosition(key("UpDown", t + 12), gears, false);
}
} // namespace

std::string readg4p(const std::string& line) {
    auto eq = line.find('=');
    // Everything after the first '=' with trailing blanks removed, so "Name=A,B  " gives "A,B"; a
    // line without '=' gives "".
    return eq == std::string::npos ? std::string() : trimRight(line.substr(eq + 1));
}

std::string FieldBuffer::next() {
    // Once the fields are used up, and on an empty buffer, each call returns "".
    if (pos_ >= rest_.size()) return {};
    auto comma = rest_.find(',', pos_);
    if (comma == std::string::npos) {
        // Only the last field is trimmed, and leading blanks stay, so "1, 2 " gives "1" then " 2".
        std::string field = trimRight(rest_.substr(pos_));
        pos_ = rest_.size();
        return field;
    }
    std::string field = rest_.substr(pos_, comma - pos_);
    pos_ = comma + 1;
    return field;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(start, end - start);
        // Handles CR LF endings; a final newline adds no empty last line, but empty lines in the
        // middle are kept.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool readTextPerformanceFile(Editor& ed, const std::string& path, const std::vector<std::string>& lines) {
    LineCursor in(path, lines);
    bool recognised = false;
    int team = 0;
    std::vector<std::pair<int, long long>> refused;
    while (!in.atEnd()) {
        std::string line = in.next("the file");
        // Teams are numbered by the order of their blocks, whatever number the header shows.
        if (startsWith(line, "[Team")) readTeamBlock(ed, in, team++);
        if (startsWith(line, "[File")) {
            recognised = true;
            // The version line is consumed here; a [File] header at the very end gives an empty
            // version, and so the warning.
            std::string version = in.atEnd() ? std::string() : in.next("the file");
            if (readg4p(version) != "213") ed.warn("File version is not 213. Some troubles can happen with this file.");
            line = version;
        }
        if (startsWith(line, "[Tyre")) {
            for (int t = 0; t < kTeams; ++t) {
                // All eleven lines are read; brands refused by setTyreBrand are collected and
                // reported together after the whole file.
                int brand = parseInt(readg4p(in.next("the tyre section")));
                if (!setTyreBrand(ed, t, brand)) refused.emplace_back(t, brand);
            }
        }
        if (startsWith(line, "[Gear"))
            for (int t = 0; t < kTeams; ++t) showGears(ed, t, readg4p(in.next("the gear section")));
    }
    // Refused tyres are reported even when no [File] section made the file recognised.
    reportRefusedTyres(ed, path, refused);
    return recognised;
}

void readSectionedPerformanceFile(Editor& ed, const std::string& path, const std::vector<std::string>& lines) {
    auto& s = ed.store;
    LineCursor in(path, lines);
    const char* where = "a section";
    // Each section is a header line, which is skipped unread, followed by count values for fields
    // family0 onwards; name fields lose their NUL characters.
    auto fill = [&](const char* family, int count, bool name) {
        in.skip(1, where);
        for (int i = 0; i < count; ++i) {
            std::string v = readg4p(in.next(where));
            s.setText(key(family, i), name ? withoutZeros(v) : v);
        }
    };
    auto power = [&](const char* family) {
        in.skip(1, where);
        for (int t = 0; t < kTeams; ++t)
            s.setText(key(family, t), codecOf(key(family, t)).shownOfInt(parseInt(readg4p(in.next(where)))));
    };
    // Sections are read in the order sectionedPerformanceFile writes them, and headers are never
    // checked, so a reordered file fills the wrong fields.
    fill("LMDNB", kDrivers, false);
    fill("LMDDN", kDrivers, true);
    fill("LMDQA", kDrivers, false);
    fill("LMDRA", kDrivers, false);
    fill("LMDQV", kDrivers, false);
    fill("LMDRV", kDrivers, false);
    // The [TNBR] header and its eleven lines are not used.
    in.skip(1 + kTeams, where); // team numbers
    fill("LMDTN", kTeams, true);
    fill("LMDEN", kTeams, true);
    power("LMDPQ");
    power("LMDPR");
    fill("LMDFA", kTeams, false);
    in.skip(1, where);
    // The last section, [CGEARS], gives each team's gear count.
    for (int t = 0; t < kTeams; ++t) showGears(ed, t, readg4p(in.next(where)));
}

} // namespace vt
