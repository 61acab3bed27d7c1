/*
 * Holds the editor's named fields as entries in insertion order. Each entry has a kind and the
 * values a control shows: text, colour, position and range, items and index, check and display
 * flags, and a picture. Setters find an entry through index_, change it, tell every subscribed
 * listener which field changed and, when asked, run a rule bound to that key or to its family (the
 * key with its trailing digits removed). Rules live in rules_, and info_ runs parallel to
 * entries_, keeping each entry's links to its own and its family's rule sets. Listener lists are
 * replaced rather than edited, so listeners may subscribe or unsubscribe during a notification
 * round.
 */
#include "veltrano/core/ParameterStore.h"

#include "veltrano/core/FieldNames.h"

#include "veltrano/core/NumberText.h"

#include <algorithm>

namespace vt {

ParameterStore::ParameterStore() : listeners_(std::make_shared<const Listeners>()) {}

// Splits a trailing decimal number off a key: "LMDHP12" gives {"LMDHP", 12}. A key with no digits
// at its end, or made only of digits, gives the whole key and -1.
std::pair<std::string, int> ParameterStore::splitKey(const std::string& key) {
    std::size_t i = key.size();
    while (i > 0 && key[i - 1] >= '0' && key[i - 1] <= '9') --i;
    if (i == key.size() || i == 0) return {key, -1};
    // More than nine digits could overflow int in std::stoi, so such a key counts as unnumbered.
    if (key.size() - i > 9) return {key, -1};
    return {key.substr(0, i), std::stoi(key.substr(i))};
}

// Adding a key that already exists only changes its kind; its values, its place in entries_ and
// its rule links stay as they were.
void ParameterStore::add(const std::string& key, Kind kind) {
    if (auto it = index_.find(key); it != index_.end()) {
        entries_[it->second].kind = kind;
        return;
    }
    Entry e;
    e.name = key;
    e.kind = kind;
    if (kind == Kind::Colour) e.colour = kFaceColour;
    // rules_ gets a rule set, possibly empty, for every added key and every numbered family, so
    // ruleOf can follow own without a null check.
    KeyInfo info;
    info.own = &rules_[key]; // the nodes of an unordered_map stay put
    auto [family, n] = splitKey(key);
    if (n >= 0) {
        info.family = &rules_[family];
        info.number = n;
    }
    // index_, entries_ and info_ grow together, so an entry's index is the same in all three.
    index_.emplace(key, entries_.size());
    entries_.push_back(std::move(e));
    info_.push_back(info);
}

bool ParameterStore::has(const std::string& key) const { return index_.find(key) != index_.end(); }

std::size_t ParameterStore::indexOf(const std::string& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw Error("Unknown field \"" + key + "\"");
    return it->second;
}

const Entry& ParameterStore::entry(const std::string& key) const { return at(key); }

void ParameterStore::notify(const Entry& e, Field f) {
    if (listeners_->empty()) return;
    Change c{e.name, f};
    // Keeps this round's list alive whatever the listeners subscribe or drop.
    std::shared_ptr<const Listeners> ls = listeners_;
    for (const auto& [id, l] : *ls) l(c);
}

const std::string& ParameterStore::text(const std::string& key) const { return at(key).text; }

// For a Caption-kind entry the text is reported and ruled as Field::Caption, so one setter serves
// both kinds. Listeners hear only a real change, but the rule runs whenever rule is true; the
// other setters with a rule flag behave the same way.
void ParameterStore::setText(const std::string& key, std::string_view text, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    Field field = e.kind == Kind::Caption ? Field::Caption : Field::Text;
    if (e.text != text) {
        e.text = text;
        notify(e, field);
    }
    if (rule) runRuleAt(i, field);
}

void ParameterStore::setCaption(const std::string& key, std::string_view caption, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    if (e.text != caption) {
        e.text = caption;
        notify(e, Field::Caption);
    }
    if (rule) runRuleAt(i, Field::Caption);
}

std::uint32_t ParameterStore::colour(const std::string& key) const { return at(key).colour; }

void ParameterStore::setColour(const std::string& key, std::uint32_t colour, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    bool changed = e.colour != colour;
    e.colour = colour;
    if (changed) notify(e, Field::Colour);
    if (rule) runRuleAt(i, Field::Colour);
}

int ParameterStore::position(const std::string& key) const { return at(key).position; }

void ParameterStore::setPosition(const std::string& key, int position, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    // std::clamp needs low <= high, and taking max(minimum, maximum) pins a reversed range to
    // minimum: with minimum 10 and maximum 5, position 3 becomes 10.
    position = std::clamp(position, e.minimum, std::max(e.minimum, e.maximum));
    bool changed = e.position != position;
    e.position = position;
    if (changed) notify(e, Field::Position);
    if (rule) runRuleAt(i, Field::Position);
}

// Range is always reported, even when unchanged. Position is reported only if the old position
// falls outside the new range, and no rule runs.
void ParameterStore::setRange(const std::string& key, int minimum, int maximum) {
    Entry& e = at(key);
    e.minimum = minimum;
    e.maximum = maximum;
    notify(e, Field::Range);
    int p = std::clamp(e.position, minimum, std::max(minimum, maximum));
    if (p != e.position) {
        e.position = p;
        notify(e, Field::Position);
    }
}

int ParameterStore::index(const std::string& key) const { return at(key).index; }

void ParameterStore::setIndex(const std::string& key, int index, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    // Anything outside -1 to items-1 means no selection: with three items, 5 or -2 become -1.
    if (index < -1 || index >= static_cast<int>(e.items.size())) index = -1;
    bool changed = e.index != index;
    e.index = index;
    if (changed) notify(e, Field::Index);
    if (rule) runRuleAt(i, Field::Index);
}

const std::vector<std::string>& ParameterStore::items(const std::string& key) const { return at(key).items; }

// Items are always reported. An index past the end of the new list is cleared to -1 and reported
// as well.
void ParameterStore::setItems(const std::string& key, std::vector<std::string> items) {
    Entry& e = at(key);
    e.items = std::move(items);
    notify(e, Field::Items);
    if (e.index >= static_cast<int>(e.items.size())) {
        e.index = -1;
        notify(e, Field::Index);
    }
}

std::string ParameterStore::selectedItem(const std::string& key) const {
    const Entry& e = at(key);
    if (e.index < 0 || e.index >= static_cast<int>(e.items.size())) return {};
    return e.items[e.index];
}

bool ParameterStore::checked(const std::string& key) const { return at(key).checked; }

void ParameterStore::setChecked(const std::string& key, bool checked, bool rule) {
    std::size_t i = indexOf(key);
    Entry& e = entries_[i];
    bool changed = e.checked != checked;
    e.checked = checked;
    if (changed) notify(e, Field::Checked);
    if (rule) runRuleAt(i, Field::Checked);
}

bool ParameterStore::enabled(const std::string& key) const { return at(key).enabled; }

void ParameterStore::setEnabled(const std::string& key, bool enabled) {
    Entry& e = at(key);
    if (e.enabled == enabled) return;
    e.enabled = enabled;
    notify(e, Field::Enabled);
}

bool ParameterStore::marked(const std::string& key) const { return at(key).marked; }

void ParameterStore::setMarked(const std::string& key, bool marked) {
    Entry& e = at(key);
    if (e.marked == marked) return;
    e.marked = marked;
    notify(e, Field::Marked);
}

bool ParameterStore::highlighted(const std::string& key) const { return at(key).highlighted; }

void ParameterStore::setHighlighted(const std::string& key, bool highlighted) {
    Entry& e = at(key);
    if (e.highlighted == highlighted) return;
    e.highlighted = highlighted;
    notify(e, Field::Highlighted);
}

// Stored without a notification.
void ParameterStore::setMaxLength(const std::string& key, int n) { at(key).maxLength = n; }

std::shared_ptr<const RgbImage> ParameterStore::picture(const std::string& key) const { return at(key).picture; }
// Always reports Picture, even when the same pointer is set again.
void ParameterStore::setPicture(const std::string& key, std::shared_ptr<const RgbImage> picture) {
    Entry& e = at(key);
    e.picture = std::move(picture);
    notify(e, Field::Picture);
}

// A conversion error of a field names the field.
int ParameterStore::intValue(const std::string& key) const {
    const Entry& e = at(key);
    try {
        return parseInt(e.text);
    } catch (const ConversionError& x) {
        throw ConversionError(fieldName(e.name) + ": " + x.what(), e.name);
    }
}

long double ParameterStore::floatValue(const std::string& key) const {
    const Entry& e = at(key);
    try {
        return parseFloat(e.text);
    } catch (const ConversionError& x) {
        throw ConversionError(fieldName(e.name) + ": " + x.what(), e.name);
    }
}

// Rules are keyed by a full key or a family name, with one slot per Field; a new binding replaces
// the old one.
void ParameterStore::bindRule(const std::string& familyOrKey, Field field, Rule rule) {
    auto& slot = rules_[familyOrKey].byField[static_cast<std::size_t>(field)];
    if (running_ > 0 && slot) retired_.push_back(std::move(slot)); // may be the rule running now
    slot = std::make_shared<const Rule>(std::move(rule));
}

// A key's own rule wins over its family's: with rules bound for both "LMDHP3" and "LMDHP", key
// LMDHP3 runs its own. Returns null when neither is bound.
const ParameterStore::Rule* ParameterStore::ruleOf(std::size_t i, Field field) const {
    const KeyInfo& k = info_[i];
    auto f = static_cast<std::size_t>(field);
    if (k.own->byField[f]) return k.own->byField[f].get();
    if (k.family && k.family->byField[f]) return k.family->byField[f].get();
    return nullptr;
}

// Also answers for names that were never added. It looks rules_ up with find, so no empty rule set
// is inserted.
bool ParameterStore::hasRule(const std::string& key, Field field) const {
    if (auto it = index_.find(key); it != index_.end()) return ruleOf(it->second, field) != nullptr;
    // A name that is not a key: look its rules up by name.
    auto f = static_cast<std::size_t>(field);
    auto own = rules_.find(key);
    if (own != rules_.end() && own->second.byField[f]) return true;
    auto [family, n] = splitKey(key);
    if (n < 0) return false;
    auto fam = rules_.find(family);
    return fam != rules_.end() && fam->second.byField[f];
}

// running_ counts nested runs, and retired rules are freed only when the outermost run ends.
void ParameterStore::runRuleAt(std::size_t i, Field field) {
    const Rule* r = ruleOf(i, field);
    if (!r) return;
    // The rule may rebind rules (the replaced ones are retired, not freed,
    // until this run ends) and add keys (which may move the entries).
    struct Running {
        ParameterStore& s;
        explicit Running(ParameterStore& st) : s(st) { ++s.running_; }
        ~Running() {
            if (--s.running_ == 0) s.retired_.clear();
        }
    } running(*this);
    // Copied because a reference into entries_ would dangle if the rule adds keys.
    const std::string name = entries_[i].name;
    (*r)(name, info_[i].number);
}

// For an unknown key with a bound rule, at(key) reports the name as an unknown field; an unknown
// key without a rule does nothing.
void ParameterStore::runRule(const std::string& key, Field field) {
    if (auto it = index_.find(key); it != index_.end()) return runRuleAt(it->second, field);
    if (hasRule(key, field)) at(key); // a rule for a name that is no key: unknown field
}

// Listener ids come from a counter and are never reused. The list is copied, extended and swapped
// in, so a notify loop already running keeps iterating its own copy and does not call a listener
// added during it.
int ParameterStore::subscribe(Listener l) {
    int id = nextListener_++;
    auto ls = std::make_shared<Listeners>(*listeners_);
    ls->emplace_back(id, std::move(l));
    listeners_ = std::move(ls);
    return id;
}

// An unknown id leaves the list's contents unchanged.
void ParameterStore::unsubscribe(int id) {
    auto ls = std::make_shared<Listeners>(*listeners_);
    ls->erase(std::remove_if(ls->begin(), ls->end(), [id](auto& p) { return p.first == id; }), ls->end());
    listeners_ = std::move(ls);
}

void ParameterStore::restore(const std::vector<Entry>& snap) {
    // A snapshot of this store holds its entries in the same order: find
    // each by position, by name only otherwise. Unchanged entries are
    // neither copied nor notified.
    bool sameOrder = snap.size() == entries_.size();
    // Reused for each entry to collect the fields that differ before the entry is overwritten.
    std::vector<Field> changed;
    for (std::size_t i = 0; i < snap.size(); ++i) {
        const Entry& s = snap[i];
        Entry* target = nullptr;
        if (sameOrder && entries_[i].name == s.name) target = &entries_[i];
        else if (auto it = index_.find(s.name); it != index_.end()) target = &entries_[it->second];
        // Snapshot entries whose names this store lacks are skipped, and store entries missing
        // from the snapshot keep their values.
        if (!target) continue;
        Entry& e = *target;
        changed.clear();
        if (e.text != s.text) changed.push_back(e.kind == Kind::Caption ? Field::Caption : Field::Text);
        if (e.colour != s.colour) changed.push_back(Field::Colour);
        if (e.minimum != s.minimum || e.maximum != s.maximum) changed.push_back(Field::Range);
        if (e.position != s.position) changed.push_back(Field::Position);
        if (e.items != s.items) changed.push_back(Field::Items);
        if (e.index != s.index) changed.push_back(Field::Index);
        if (e.checked != s.checked) changed.push_back(Field::Checked);
        if (e.enabled != s.enabled) changed.push_back(Field::Enabled);
        if (e.marked != s.marked) changed.push_back(Field::Marked);
        if (e.highlighted != s.highlighted) changed.push_back(Field::Highlighted);
        if (e.picture != s.picture) changed.push_back(Field::Picture);
        if (changed.empty()) continue;
        // The whole entry is replaced, then each changed field is reported in the order checked
        // above; no rule runs.
        e = s;
        for (Field f : changed) notify(e, f);
    }
}

} // namespace vt
