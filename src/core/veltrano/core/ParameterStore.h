#pragma once
// Every value the main window shows, in display units, keyed by the name of
// the field that shows it. Keys compare without regard to letter case.
//
// Each entry has a kind (what it holds) and the flags every field has
// (enabled, the red text mark, the label highlight). Setting a value notifies
// the listeners (the window, the preview) and runs the change rule bound to
// the key, which is how edits, imports and loads all reach the same rules.
// All changes flow through here, so undo can observe them in one place.
#include "veltrano/core/Error.h"
#include "veltrano/core/NoCaseName.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

enum class Kind { Text, Caption, Colour, Position, Index, Checked, Picture };

enum class Field { Text, Caption, Colour, Position, Range, Index, Items, Checked, Enabled, Marked, Highlighted, Picture };

// A decoded picture for the image fields: 8-bit RGB rows from top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3
};

// The values a write compares come first, in one cache line of their own:
// bulk writes (an import, the defaults) read thousands of entries and change
// few of them.
struct alignas(64) Entry {
    std::string text; // text or caption
    Kind kind = Kind::Text;
    std::uint32_t colour = 0; // 0x00BBGGRR
    int position = 0, minimum = 0, maximum = 0;
    int index = -1;
    bool checked = false;
    bool enabled = true;
    bool marked = false;      // red text
    bool highlighted = false; // label highlight
    int maxLength = 0;        // 0: no limit (shown by the window)
    std::string name;         // canonical spelling
    std::vector<std::string> items;
    std::shared_ptr<const RgbImage> picture;
};

struct Change {
    const std::string& key; // canonical spelling
    Field field;
};

// The face colour that unset colour keys show (the window's button face).
constexpr std::uint32_t kFaceColour = 0x00F0F0F0;

class ParameterStore {
public:
    using Rule = std::function<void(const std::string& key, int index)>;
    using Listener = std::function<void(const Change&)>;

    ParameterStore();

    // Key table ------------------------------------------------------------
    void add(const std::string& key, Kind kind);
    bool has(const std::string& key) const;
    const Entry& entry(const std::string& key) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // Splits "LMDEdit105" into "LMDEdit" and 105 (-1 when there is no number).
    static std::pair<std::string, int> splitKey(const std::string& key);

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // A key resolved once: the entry's place in the table. Keys are never
    // removed, so a slot stays good for the store's life; bulk writers take
    // one per field instead of looking the name up at every call.
    struct Slot {
        std::size_t i;
    };
    Slot slotOf(const std::string& key) const; // raises Error for an unknown key
    // Every numbered key of one family ("LMDEdit": LMDEdit1, LMDEdit2, ...),
    // found by number without building or hashing the key's name.
    class Family {
    public:
        Slot operator[](int n) const { // raises Error as slotOf does
            if (n >= 0 && static_cast<std::size_t>(n) < slots_->size()) {
                std::size_t i = (*slots_)[static_cast<std::size_t>(n)];
                if (i != kNone) return Slot{i};
            }
            unknown(n);
        }
    private:
        friend class ParameterStore;
        [[noreturn]] void unknown(int n) const;
        const std::vector<std::size_t>* slots_ = nullptr; // by number; kNone where no key
        const std::string* name_ = nullptr;               // the family's name, kept by the store
        std::string spelling_; // the caller's spelling where it differs from name_ (for messages)
    };
    Family family(std::string_view name) const;

    // Values -----------------------------------------------------------------
    const std::string& text(const std::string& key) const;
    void setText(const std::string& key, const std::string& text, bool runRule = true);
    const std::string& caption(const std::string& key) const { return text(key); }
    void setCaption(const std::string& key, const std::string& caption, bool runRule = true);
    std::uint32_t colour(const std::string& key) const;
    void setColour(const std::string& key, std::uint32_t colour, bool runRule = true);
    int position(const std::string& key) const;
    void setPosition(const std::string& key, int position, bool runRule = true); // kept within min..max
    void setRange(const std::string& key, int minimum, int maximum);
    int index(const std::string& key) const;
    void setIndex(const std::string& key, int index, bool runRule = true);
    const std::vector<std::string>& items(const std::string& key) const;
    void setItems(const std::string& key, std::vector<std::string> items);
    // setItems, handing the previous items back in items (their room reused
    // by a caller that fills a list again and again).
    void exchangeItems(const std::string& key, std::vector<std::string>& items);
    void exchangeItems(Slot k, std::vector<std::string>& items);
    // The text of the selected item ("" when none).
    std::string selectedItem(const std::string& key) const;
    bool checked(const std::string& key) const;
    void setChecked(const std::string& key, bool checked, bool runRule = true);
    bool enabled(const std::string& key) const;
    void setEnabled(const std::string& key, bool enabled);
    bool marked(const std::string& key) const;
    void setMarked(const std::string& key, bool marked);
    bool highlighted(const std::string& key) const;
    void setHighlighted(const std::string& key, bool highlighted);
    void setMaxLength(const std::string& key, int n);
    std::shared_ptr<const RgbImage> picture(const std::string& key) const;
    void setPicture(const std::string& key, std::shared_ptr<const RgbImage> picture);

    // Numbers; a text that does not convert raises ConversionError.
    int intValue(const std::string& key) const;
    long double floatValue(const std::string& key) const;

    // The same by slot.
    const Entry& entry(Slot k) const { return entries_[k.i]; }
    const std::string& text(Slot k) const { return entries_[k.i].text; }
    // In line: most bulk writes leave the text as it was and run no rule.
    void setText(Slot k, std::string_view text, bool runRule = true) {
        Entry& e = entries_[k.i];
        Field field = e.kind == Kind::Caption ? Field::Caption : Field::Text;
        if (!sameText(e.text, text)) changeText(k.i, text, field);
        if (runRule) runRuleAt(k.i, field);
    }
    // Sets the text and runs the rule only when the text differs.
    void setTextIfChanged(Slot k, std::string_view text) {
        if (!sameText(entries_[k.i].text, text)) setText(k, text);
    }
    void setCaption(Slot k, std::string_view caption, bool runRule = true);
    void setColour(Slot k, std::uint32_t colour, bool runRule = true);
    void setPosition(Slot k, int position, bool runRule = true);
    void setIndex(Slot k, int index, bool runRule = true);
    std::string selectedItem(Slot k) const;
    void setMarked(Slot k, bool marked) {
        if (entries_[k.i].marked != marked) changeFlag(k.i, Field::Marked, marked);
    }
    void setEnabled(Slot k, bool enabled) {
        if (entries_[k.i].enabled != enabled) changeFlag(k.i, Field::Enabled, enabled);
    }
    void setHighlighted(Slot k, bool highlighted) {
        if (entries_[k.i].highlighted != highlighted) changeFlag(k.i, Field::Highlighted, highlighted);
    }
    int intValue(Slot k) const;
    long double floatValue(Slot k) const;

    // Change rules ---------------------------------------------------------
    // When a rule has something to do: at every set, or only while the live
    // flag is above 0 (a rule that returns at once while live updates are off
    // says so, and the bulk writes that turn them off skip it entirely).
    enum class RuleRuns { Always, WhileLive };
    // Binds a rule to a family ("LMDTN": every LMDTN<n>) or, when the name is
    // itself a key, to that key alone; a key's own rule takes precedence over
    // its family's. The rule runs after the value was set.
    void bindRule(const std::string& familyOrKey, Field field, Rule rule, RuleRuns runs = RuleRuns::Always);
    // The flag WhileLive rules wait on; none: they always run.
    void setLiveFlag(const int* flag) { liveFlag_ = flag; }
    bool hasRule(const std::string& key, Field field) const;
    void runRule(const std::string& key, Field field);

    // Notifications ---------------------------------------------------------
    int subscribe(Listener l);
    void unsubscribe(int id);

    // Snapshots (for undo and for "pending changes"): the values alone.
    std::vector<Entry> snapshot() const { return entries_; }
    void restore(const std::vector<Entry>& snapshot); // notifies every changed field, runs no rule

private:
    // Equal texts; short ones (numbers, names) compared in line, without a
    // call into the C library.
    static bool sameText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        if (a.size() > 16) return a == b;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    static constexpr std::size_t kFields = static_cast<std::size_t>(Field::Picture) + 1;
    struct BoundRule {
        Rule run;
        RuleRuns runs = RuleRuns::Always;
    };
    // The rules bound to one name (a key or a family), one per field.
    struct RuleSet {
        std::array<std::shared_ptr<const BoundRule>, kFields> byField;
    };
    // What a key resolves to, found once when the key is added: its own rules,
    // its family's rules (null when the key ends in no number) and its number.
    struct KeyInfo {
        std::string name; // as added; lookups compare here, close to the other keys
        RuleSet* own = nullptr;
        RuleSet* family = nullptr;
        int number = -1;
    };
    using NameHash = NoCaseHash;
    using NameEqual = NoCaseEqual;
    using Listeners = std::vector<std::pair<int, Listener>>;

    std::size_t find(std::string_view key) const; // the entry's number, kNone when absent
    void place(std::uint64_t hash, std::size_t entry);
    std::size_t slot(const std::string& key) const; // raises Error for an unknown key
    Entry& at(const std::string& key);
    const Entry& at(const std::string& key) const;
    void notify(const Entry& e, Field f);
    const BoundRule* ruleOf(std::size_t i, Field field) const;
    std::uint32_t ruleBitsOf(std::size_t i) const;
    // Runs the rule bound for the field, if there is one with something to do.
    void runRuleAt(std::size_t i, Field field) {
        auto f = static_cast<unsigned>(field);
        std::uint32_t bits = ruleBits_[i];
        if (!(bits & (1u << f))) return;
        if ((bits & (1u << (16 + f))) && liveFlag_ && *liveFlag_ <= 0) return;
        invokeRule(i, field);
    }
    void invokeRule(std::size_t i, Field field);
    void changeText(std::size_t i, std::string_view text, Field field);
    void changeFlag(std::size_t i, Field field, bool on);

    std::vector<Entry> entries_;
    std::vector<KeyInfo> info_;                                    // parallel to entries_
    // Also parallel, and small enough to stay in the cache during bulk
    // writes: bit f set when a rule is bound for field f, bit 16 + f when
    // that rule is a WhileLive one.
    std::vector<std::uint32_t> ruleBits_;
    // Open addressing by name hash (a power of two long, at most half full):
    // entry number + 1, 0 for a free place, beside the hash.
    struct Place {
        std::uint64_t hash = 0;
        std::size_t entry = 0;
    };
    std::vector<Place> places_;
    // Family name -> entry number by key number (kNone where there is no key);
    // nodes stay put, so a Family keeps pointing at its list while keys are added.
    // A family asked for before any of its keys exists gets its (empty) list
    // here too, so that every Family points into this table.
    mutable std::unordered_map<std::string, std::vector<std::size_t>, NameHash, NameEqual> families_;
    std::unordered_map<std::string, RuleSet, NameHash, NameEqual> rules_;      // key or family -> rules
    // Replaced, never changed in place: a listener may subscribe or
    // unsubscribe while being notified, and the round in progress keeps the
    // list it started with.
    std::shared_ptr<const Listeners> listeners_;
    int nextListener_ = 1;
    const int* liveFlag_ = nullptr;
    // Rules replaced while a rule runs stay alive until the outermost run ends.
    int running_ = 0;
    std::vector<std::shared_ptr<const BoundRule>> retired_;
};

} // namespace vt
