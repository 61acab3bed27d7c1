/*
 * Builds the editor's state as a list of fields, each kept twice: as JSON text and as plain text.
 * entryFields and editorFields produce the lists. stateJson joins them into one object: a "values"
 * member keyed by entry name, followed by the editor fields. fieldMatches compares an expect
 * line's value against either form of a field, so a script can write a value quoted or bare.
 */
#include "StateJson.h"

#include "ArchiveState.h"
#include "Json.h"

#include "veltrano/core/Editor.h"
#include "veltrano/core/NumberText.h"

namespace vt::cli {

namespace {
// A text's plain form is the raw string and its JSON form is quoted and escaped, so "expect"
// accepts either abc or "abc".
StateField str(const std::string& name, const std::string& v) { return {name, jsonString(v), v}; }
// Numbers and flags have the same JSON and plain text; fieldMatches depends on this to compare
// numbers by value.
StateField num(const std::string& name, long long v) { return {name, std::to_string(v), std::to_string(v)}; }
StateField flag(const std::string& name, bool v) { return {name, v ? "true" : "false", v ? "true" : "false"}; }
// Arrays and objects use their JSON text for both forms, so an expect line must give that exact
// text.
StateField raw(const std::string& name, const std::string& json) { return {name, json, json}; }

// A short fingerprint of a picture, so that a script can tell two apart.
std::string pictureJson(const Entry& e) {
    // An entry without a picture shows as JSON null.
    if (!e.picture) return "null";
    // A 64-bit hash over the RGB bytes: each byte is XORed in, then the value is multiplied by a
    // fixed constant. Any changed byte almost surely changes the digest, while only the size and
    // the hash reach the output.
    std::uint64_t h = 1469598103934665603ull;
    for (auto b : e.picture->rgb) {
        h ^= b;
        h *= 1099511628211ull;
    }
    // "%016llx" always gives exactly 16 hex digits, which with the terminator fit in the buffer.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return "{\"width\": " + std::to_string(e.picture->width) + ", \"height\": " + std::to_string(e.picture->height) +
           ", \"digest\": \"" + buf + "\"}";
}
} // namespace

// One value field for the entry's kind, and for Index also its item list. Then enabled, marked and
// highlighted for every kind; this order is the order in the JSON.
std::vector<StateField> entryFields(const Entry& e) {
    std::vector<StateField> f;
    switch (e.kind) {
    case Kind::Text: f.push_back(str("text", e.text)); break;
    case Kind::Caption: f.push_back(str("caption", e.text)); break;
    case Kind::Colour: f.push_back(num("colour", e.colour)); break;
    case Kind::Position: f.push_back(num("position", e.position)); break;
    case Kind::Index:
        f.push_back(num("index", e.index));
        f.push_back(raw("items", jsonStringArray(e.items)));
        break;
    case Kind::Checked: f.push_back(flag("checked", e.checked)); break;
    case Kind::Picture: f.push_back(raw("picture", pictureJson(e))); break;
    }
    f.push_back(flag("enabled", e.enabled));
    f.push_back(flag("marked", e.marked));
    f.push_back(flag("highlighted", e.highlighted));
    return f;
}

std::vector<StateField> editorFields(Editor& ed) {
    std::vector<StateField> f;
    f.push_back(str("status", ed.status()));
    f.push_back(num("selectedTeam", ed.state.SelectedTeam));
    f.push_back(raw("selectedCamera", "{\"key\": " + jsonString(ed.state.SelectedCamera.key) +
                                          ", \"number\": " + std::to_string(ed.state.SelectedCamera.number) + "}"));
    f.push_back(raw("imageNames", jsonStringArray(ed.state.ImageNames)));
    // The swap queue becomes an array of pairs; for example, the pairs (2,5) and (3,1) give "[[2,
    // 5], [3, 1]]". An empty queue gives "[]".
    std::string q = "[";
    for (std::size_t i = 0; i < ed.state.ImageSwapQueue.size(); ++i) {
        auto [a, b] = ed.state.ImageSwapQueue[i];
        q += (i ? ", [" : "[") + std::to_string(a) + ", " + std::to_string(b) + "]";
    }
    f.push_back(raw("imageSwapQueue", q + "]"));
    std::string c = "[";
    for (std::size_t i = 0; i < ed.tables.CockpitFloats.size(); ++i)
        c += (i ? ", " : "") + jsonNumber(ed.tables.CockpitFloats[i]);
    f.push_back(raw("cockpitFloats", c + "]"));
    f.push_back(raw("tyreTable", tyreTableJson(ed)));
    f.push_back(raw("carshapeNames", jsonStringArray(archiveCarshapeNames(ed))));
    f.push_back(raw("missingTextures", jsonStringArray(missingTextures(ed))));
    return f;
}

// Each entry goes on one line in the store's order, and the last one gets no trailing comma so the
// object stays valid JSON. An empty store gives "values": {}.
std::string stateJson(Editor& ed) {
    std::string o = "{\n\"values\": {\n";
    const auto& entries = ed.store.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        o += "  " + jsonString(entries[i].name) + ": {";
        auto fields = entryFields(entries[i]);
        for (std::size_t k = 0; k < fields.size(); ++k)
            o += (k ? ", " : "") + jsonString(fields[k].name) + ": " + fields[k].json;
        o += i + 1 < entries.size() ? "},\n" : "}\n";
    }
    o += "}";
    // editorFields always returns fields, so each one follows "values" after a comma.
    for (auto& f : editorFields(ed)) o += ",\n" + jsonString(f.name) + ": " + f.json;
    return o + "\n}\n";
}

// Checks run in order: an exact match with either form, then "1"/"0" for flags, then comparison by
// numeric value.
bool fieldMatches(const StateField& f, const std::string& expected) {
    if (expected == f.plain || expected == f.json) return true;
    // A field whose plain text is "true" or "false" stops here whatever its kind, so "1" or "0"
    // matches it only as a flag would.
    if (f.plain == "true") return expected == "1";
    if (f.plain == "false") return expected == "0";
    // Numbers compare by value ("105" and "105.0", "-0" and "0").
    long double a, b;
    // Text fields never get here, because their JSON form is quoted. So position 105 matches
    // "105.0", but a text holding "105" does not.
    if (f.json == f.plain && tryParseFloat(f.plain, a) && tryParseFloat(expected, b)) return a == b;
    return false;
}

} // namespace vt::cli
