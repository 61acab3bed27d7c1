#include "veltrano/core/ParameterStore.h"

#include "veltrano/core/FieldNames.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/Paths.h"

#include <algorithm>

namespace vt {

ParameterStore::ParameterStore() = default;

std::pair<std::string, int> ParameterStore::splitKey(const std::string& key) {
    std::size_t i = key.size();
    while (i > 0 && key[i - 1] >= '0' && key[i - 1] <= '9') --i;
    if (i == key.size() || i == 0) return {key, -1};
    if (key.size() - i > 9) return {key, -1};
    return {key.substr(0, i), std::stoi(key.substr(i))};
}

void ParameterStore::add(const std::string& key, Kind kind) {
    std::string lk = toLower(key);
    if (byName_.count(lk)) {
        entries_[byName_[lk]].kind = kind;
        return;
    }
    Entry e;
    e.name = key;
    e.kind = kind;
    if (kind == Kind::Colour) e.colour = kFaceColour;
    byName_[lk] = entries_.size();
    entries_.push_back(std::move(e));
}

bool ParameterStore::has(const std::string& key) const { return byName_.count(toLower(key)) != 0; }

Entry& ParameterStore::at(const std::string& key) {
    auto it = byName_.find(toLower(key));
    if (it == byName_.end()) throw Error("Unknown field \"" + key + "\"");
    return entries_[it->second];
}

const Entry& ParameterStore::at(const std::string& key) const {
    auto it = byName_.find(toLower(key));
    if (it == byName_.end()) throw Error("Unknown field \"" + key + "\"");
    return entries_[it->second];
}

const Entry& ParameterStore::entry(const std::string& key) const { return at(key); }

void ParameterStore::notify(const Entry& e, Field f) {
    if (listeners_.empty()) return;
    Change c{e.name, f};
    // Copy: a listener may subscribe or unsubscribe while being notified.
    auto ls = listeners_;
    for (auto& [id, l] : ls) l(c);
}

const std::string& ParameterStore::text(const std::string& key) const { return at(key).text; }

void ParameterStore::setText(const std::string& key, const std::string& text, bool rule) {
    Entry& e = at(key);
    bool changed = e.text != text;
    e.text = text;
    if (changed) notify(e, e.kind == Kind::Caption ? Field::Caption : Field::Text);
    if (rule) runRule(e.name, e.kind == Kind::Caption ? Field::Caption : Field::Text);
}

void ParameterStore::setCaption(const std::string& key, const std::string& caption, bool rule) {
    Entry& e = at(key);
    bool changed = e.text != caption;
    e.text = caption;
    if (changed) notify(e, Field::Caption);
    if (rule) runRule(e.name, Field::Caption);
}

std::uint32_t ParameterStore::colour(const std::string& key) const { return at(key).colour; }

void ParameterStore::setColour(const std::string& key, std::uint32_t colour, bool rule) {
    Entry& e = at(key);
    bool changed = e.colour != colour;
    e.colour = colour;
    if (changed) notify(e, Field::Colour);
    if (rule) runRule(e.name, Field::Colour);
}

int ParameterStore::position(const std::string& key) const { return at(key).position; }

void ParameterStore::setPosition(const std::string& key, int position, bool rule) {
    Entry& e = at(key);
    position = std::clamp(position, e.minimum, std::max(e.minimum, e.maximum));
    bool changed = e.position != position;
    e.position = position;
    if (changed) notify(e, Field::Position);
    if (rule) runRule(e.name, Field::Position);
}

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
    Entry& e = at(key);
    if (index < -1 || index >= static_cast<int>(e.items.size())) index = -1;
    bool changed = e.index != index;
    e.index = index;
    if (changed) notify(e, Field::Index);
    if (rule) runRule(e.name, Field::Index);
}

const std::vector<std::string>& ParameterStore::items(const std::string& key) const { return at(key).items; }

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
    Entry& e = at(key);
    bool changed = e.checked != checked;
    e.checked = checked;
    if (changed) notify(e, Field::Checked);
    if (rule) runRule(e.name, Field::Checked);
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
void ParameterStore::setMaxLength(const std::string& key, int n) { at(key).maxLength = n; }

std::shared_ptr<const RgbImage> ParameterStore::picture(const std::string& key) const { return at(key).picture; }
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

static std::string ruleKey(const std::string& name, Field f) {
    return toLower(name) + '#' + std::to_string(static_cast<int>(f));
}

void ParameterStore::bindRule(const std::string& familyOrKey, Field field, Rule rule) {
    rules_[ruleKey(familyOrKey, field)] = std::move(rule);
}

bool ParameterStore::hasRule(const std::string& key, Field field) const {
    if (rules_.count(ruleKey(key, field))) return true;
    auto [family, n] = splitKey(key);
    return n >= 0 && rules_.count(ruleKey(family, field));
}

void ParameterStore::runRule(const std::string& key, Field field) {
    auto [family, n] = splitKey(key);
    auto it = rules_.find(ruleKey(key, field));
    if (it == rules_.end() && n >= 0) it = rules_.find(ruleKey(family, field));
    if (it == rules_.end()) return;
    Rule r = it->second; // the rule may rebind rules
    r(at(key).name, n);
}

int ParameterStore::subscribe(Listener l) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void ParameterStore::unsubscribe(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                     listeners_.end());
}

void ParameterStore::restore(const std::vector<Entry>& snap) {
    for (const Entry& s : snap) {
        auto it = byName_.find(toLower(s.name));
        if (it == byName_.end()) continue;
        Entry& e = entries_[it->second];
        Entry old = e;
        e = s;
        if (old.text != e.text) notify(e, e.kind == Kind::Caption ? Field::Caption : Field::Text);
        if (old.colour != e.colour) notify(e, Field::Colour);
        if (old.minimum != e.minimum || old.maximum != e.maximum) notify(e, Field::Range);
        if (old.position != e.position) notify(e, Field::Position);
        if (old.items != e.items) notify(e, Field::Items);
        if (old.index != e.index) notify(e, Field::Index);
        if (old.checked != e.checked) notify(e, Field::Checked);
        if (old.enabled != e.enabled) notify(e, Field::Enabled);
        if (old.marked != e.marked) notify(e, Field::Marked);
        if (old.highlighted != e.highlighted) notify(e, Field::Highlighted);
        if (old.picture != e.picture) notify(e, Field::Picture);
    }
}

} // namespace vt
