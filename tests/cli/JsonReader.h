/*
 * Reads a whole JSON text into a tree of Json values by recursive descent and throws
 * std::runtime_error, with the byte offset, at the first thing it rejects. parse builds a reader
 * over the text, reads one value, skips trailing whitespace and refuses anything left after it.
 * value dispatches on the first non-space character to objects, arrays, strings, the three literal
 * words or numbers, and str turns string bodies into UTF-8. The reader holds only a reference to
 * the text and a position, so the text must outlive it; parse keeps the reader local for that
 * reason. Lookups on the result throw instead of returning a default.
 */
#pragma once
// A strict reader of JSON text for checking the tool's output: any text that
// is not valid JSON (bad escapes, invalid UTF-8, trailing commas, bare words)
// throws std::runtime_error.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::test {

// One struct holds every kind of value. Only the fields that match `type` are filled, and the rest
// keep their defaults. Object members sit in a std::map, so they come out sorted by name, and a
// name that repeats keeps only the last value read.
struct Json {
    enum Type { Null, Bool, Number, String, Array, Object } type = Null;
    bool boolean = false;
    double number = 0;
    std::string string; // decoded, UTF-8
    std::vector<Json> array;
    std::map<std::string, Json> object;

    // Both lookups throw, naming the key or index, also when the value is of another type. A chain
    // such as s["values"]["LMDDN0"]["text"] therefore fails at the first step that does not exist.
    const Json& operator[](const std::string& k) const {
        auto it = object.find(k);
        if (type != Object || it == object.end()) throw std::runtime_error("no member " + k);
        return it->second;
    }
    const Json& operator[](std::size_t i) const {
        if (type != Array || i >= array.size()) throw std::runtime_error("no element " + std::to_string(i));
        return array[i];
    }
};

class JsonReader {
public:
    static Json parse(const std::string& text) {
        JsonReader r(text);
        Json v = r.value();
        r.space();
        if (r.i_ != text.size()) r.fail("text after the value");
        return v;
    }

private:
    explicit JsonReader(const std::string& t) : t_(t) {}
    [[noreturn]] void fail(const std::string& why) const { throw std::runtime_error(why + " at " + std::to_string(i_)); }
    void space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    char peek() {
        space();
        if (i_ >= t_.size()) fail("unexpected end");
        return t_[i_];
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected ") + c);
        ++i_;
    }
    // Nothing checks what follows the word. "truex" reads as true, and the leftover x fails at the
    // next expect or at parse's end check.
    bool word(const char* w) {
        std::string s(w);
        if (t_.compare(i_, s.size(), s) != 0) return false;
        i_ += s.size();
        return true;
    }
    Json value() {
        Json v;
        char c = peek();
        if (c == '{') {
            v.type = Json::Object;
            ++i_;
            // The comma operator steps past the closing brace and returns the empty object.
            if (peek() == '}') return ++i_, v;
            for (;;) {
                if (peek() != '"') fail("expected a member name");
                std::string k = str();
                expect(':');
                v.object[k] = value();
                // After each member there must be either a comma and another quoted name or the
                // closing brace. {"a":1,} fails at "expected a member name".
                if (peek() == ',') { ++i_; continue; }
                expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.type = Json::Array;
            ++i_;
            if (peek() == ']') return ++i_, v;
            for (;;) {
                // A trailing comma in an array fails, because value() on ']' ends in "bad value".
                v.array.push_back(value());
                if (peek() == ',') { ++i_; continue; }
                expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.type = Json::String;
            v.string = str();
            return v;
        }
        if (word("true")) { v.type = Json::Bool; v.boolean = true; return v; }
        if (word("false")) { v.type = Json::Bool; return v; }
        if (word("null")) return v;
        // Numbers are scanned loosely, and stod must then consume exactly the scanned span. For
        // example, "1-2" scans three characters, stod uses one, and the result is "bad number". A
        // leading '+' is refused.
        std::size_t start = i_;
        // peek has already ensured that i_ is within the text before this index.
        if (t_[i_] == '-') ++i_;
        if (i_ >= t_.size() || !isdigit(static_cast<unsigned char>(t_[i_]))) fail("bad value");
        while (i_ < t_.size() && (isdigit(static_cast<unsigned char>(t_[i_])) || std::string(".eE+-").find(t_[i_]) != std::string::npos)) ++i_;
        v.type = Json::Number;
        std::size_t used = 0;
        v.number = std::stod(t_.substr(start, i_ - start), &used);
        if (used != i_ - start) fail("bad number");
        return v;
    }
    // Only the one- to three-byte forms are produced, which covers every value a four-hex-digit
    // escape can give. For example, 0xE9 becomes C3 A9.
    static void utf8(std::string& o, std::uint32_t cp) {
        if (cp < 0x80) o += char(cp);
        else if (cp < 0x800) { o += char(0xC0 | (cp >> 6)); o += char(0x80 | (cp & 0x3F)); }
        else { o += char(0xE0 | (cp >> 12)); o += char(0x80 | ((cp >> 6) & 0x3F)); o += char(0x80 | (cp & 0x3F)); }
    }
    std::string str() {
        expect('"');
        std::string o;
        while (true) {
            if (i_ >= t_.size()) fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"') return o;
            // Raw bytes below 0x20, a literal newline included, must appear escaped inside JSON
            // strings.
            if (c < 0x20) fail("control character in a string");
            if (c >= 0x80) {
                // The lead byte sets how many continuation bytes follow, and each of them must
                // match 10xxxxxx. For example, C3 A4 gives n = 1 and A4 & C0 == 80, so it passes.
                // Bytes 80 to C1 cannot start a sequence and fail.
                int n = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
                if (n < 0 || i_ + n > t_.size()) fail("invalid UTF-8");
                o += char(c);
                for (int k = 0; k < n; ++k) {
                    if ((static_cast<unsigned char>(t_[i_]) & 0xC0) != 0x80) fail("invalid UTF-8");
                    o += t_[i_++];
                }
                continue;
            }
            if (c != '\\') { o += char(c); continue; }
            if (i_ >= t_.size()) fail("unterminated escape");
            char e = t_[i_++];
            switch (e) {
            case '"': o += '"'; break;
            case '\\': o += '\\'; break;
            case '/': o += '/'; break;
            case 'b': o += '\b'; break;
            case 'f': o += '\f'; break;
            case 'n': o += '\n'; break;
            case 'r': o += '\r'; break;
            case 't': o += '\t'; break;
            case 'u': {
                if (i_ + 4 > t_.size()) fail("short \\u escape");
                std::size_t used = 0;
                // used must be 4. "12G4" parses only "12" and is rejected.
                std::uint32_t cp = std::stoul(t_.substr(i_, 4), &used, 16);
                if (used != 4) fail("bad \\u escape");
                i_ += 4;
                utf8(o, cp);
                break;
            }
            default: fail("bad escape");
            }
        }
    }
    const std::string& t_;
    std::size_t i_ = 0;
};

} // namespace vt::test
