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

struct Entry {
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

    // Values -----------------------------------------------------------------
    const std::string& text(const std::string& key) const;
    void setText(const std::string& key, std::string_view text, bool runRule = true);
    const std::string& caption(const std::string& key) const { return text(key); }
    void setCaption(const std::string& key, std::string_view caption, bool runRule = true);
    std::uint32_t colour(const std::string& key) const;
    void setColour(const std::string& key, std::uint32_t colour, bool runRule = true);
    int position(const std::string& key) const;
    void setPosition(const std::string& key, int position, bool runRule = true); // kept within min..max
    void setRange(const std::string& key, int minimum, int maximum);
    int index(const std::string& key) const;
    void setIndex(const std::string& key, int index, bool runRule = true);
    const std::vector<std::string>& items(const std::string& key) const;
    void setItems(const std::string& key, std::vector<std::string> items);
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

    // Change rules ---------------------------------------------------------
    // Binds a rule to a family ("LMDTN": every LMDTN<n>) or, when the name is
    // itself a key, to that key alone; a key's own rule takes precedence over
    // its family's. The rule runs after the value was set (rules that have
    // nothing to do while live updates are off check that themselves).
    void bindRule(const std::string& familyOrKey, Field field, Rule rule);
    bool hasRule(const std::string& key, Field field) const;
    void runRule(const std::string& key, Field field);

    // Notifications ---------------------------------------------------------
    int subscribe(Listener l);
    void unsubscribe(int id);

    // Snapshots (for undo and for "pending changes"): the values alone.
    std::vector<Entry> snapshot() const { return entries_; }
    void restore(const std::vector<Entry>& snapshot); // notifies every changed field, runs no rule

private:
    static constexpr std::size_t kFields = static_cast<std::size_t>(Field::Picture) + 1;
    // The rules bound to one name (a key or a family), one per field.
    struct RuleSet {
        std::array<std::shared_ptr<const Rule>, kFields> byField;
    };
    // What a key resolves to, found once when the key is added: its own rules,
    // its family's rules (null when the key ends in no number) and its number.
    struct KeyInfo {
        RuleSet* own = nullptr;
        RuleSet* family = nullptr;
        int number = -1;
    };
    using Listeners = std::vector<std::pair<int, Listener>>;

    std::size_t indexOf(const std::string& key) const; // raises Error for an unknown key
    Entry& at(const std::string& key) { return entries_[indexOf(key)]; }
    const Entry& at(const std::string& key) const { return entries_[indexOf(key)]; }
    void notify(const Entry& e, Field f);
    const Rule* ruleOf(std::size_t i, Field field) const;
    void runRuleAt(std::size_t i, Field field);

    std::vector<Entry> entries_;
    std::vector<KeyInfo> info_; // parallel to entries_
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> index_; // key -> entry number
    std::unordered_map<std::string, RuleSet, NoCaseHash, NoCaseEqual> rules_;     // key or family -> rules
    // Replaced, never changed in place: a listener may subscribe or
    // unsubscribe while being notified, and the round in progress keeps the
    // list it started with.
    std::shared_ptr<const Listeners> listeners_;
    int nextListener_ = 1;
    // Rules replaced while a rule runs stay alive until the outermost run ends.
    int running_ = 0;
    std::vector<std::shared_ptr<const Rule>> retired_;
};

} // namespace vt
