#include "veltrano/core/ParameterStore.h"

#include "veltrano/core/FieldNames.h"

#include "veltrano/core/NumberText.h"

#include <algorithm>

namespace vt {

ParameterStore::ParameterStore() : listeners_(std::make_shared<const Listeners>()) {}

std::pair<std::string, int> ParameterStore::splitKey(const std::string& key) {
    std::size_t i = key.size();
    while (i > 0 && key[i - 1] >= '0' && key[i - 1] <= '9') --i;
    if (i == key.size() || i == 0) return {key, -1};
    if (key.size() - i > 9) return {key, -1};
    return {key.substr(0, i), std::stoi(key.substr(i))};
}

void ParameterStore::add(const std::string& key, Kind kind) {
    if (std::size_t i = find(key); i != kNone) {
        entries_[i].kind = kind;
        return;
    }
    Entry e;
    e.name = key;
    e.kind = kind;
    if (kind == Kind::Colour) e.colour = kFaceColour;
    KeyInfo info;
    info.name = key;
    info.own = &rules_[key];
    auto [family, n] = splitKey(key);
    if (n >= 0) {
        info.family = &rules_[family];
        info.number = n;
        // Only the plain spelling of the number ("LMDEdit7", not "LMDEdit07")
        // is the family's key for it; numbers stay small enough to index by.
        bool plain = key.size() - family.size() == std::to_string(n).size();
        if (plain && n < 100000) {
            auto& slots = families_[family];
            if (slots.size() <= static_cast<std::size_t>(n)) slots.resize(static_cast<std::size_t>(n) + 1, kNone);
            slots[static_cast<std::size_t>(n)] = entries_.size();
        }
    }
    entries_.push_back(std::move(e));
    info_.push_back(info);
    ruleBits_.push_back(ruleBitsOf(entries_.size() - 1));
    if (2 * entries_.size() > places_.size()) {
        places_.assign(std::max<std::size_t>(64, places_.size() * 2), Place{});
        for (std::size_t i = 0; i < entries_.size(); ++i) place(NameHash{}(info_[i].name), i);
    } else {
        place(NameHash{}(key), entries_.size() - 1);
    }
}

void ParameterStore::place(std::uint64_t hash, std::size_t entry) {
    std::size_t mask = places_.size() - 1;
    std::size_t p = static_cast<std::size_t>(hash) & mask;
    while (places_[p].entry != 0) p = (p + 1) & mask;
    places_[p] = Place{hash, entry + 1};
}

std::size_t ParameterStore::find(std::string_view key) const {
    if (places_.empty()) return kNone;
    std::uint64_t h = NameHash{}(key);
    std::size_t mask = places_.size() - 1;
    for (std::size_t p = static_cast<std::size_t>(h) & mask; places_[p].entry != 0; p = (p + 1) & mask) {
        const Place& pl = places_[p];
        if (pl.hash == h && NameEqual{}(info_[pl.entry - 1].name, key)) return pl.entry - 1;
    }
    return kNone;
}

bool ParameterStore::has(const std::string& key) const { return find(key) != kNone; }

std::size_t ParameterStore::slot(const std::string& key) const {
    std::size_t i = find(key);
    if (i == kNone) throw Error("Unknown field \"" + key + "\"");
    return i;
}

ParameterStore::Slot ParameterStore::slotOf(const std::string& key) const { return Slot{slot(key)}; }

ParameterStore::Family ParameterStore::family(std::string_view name) const {
    auto it = families_.find(name);
    if (it == families_.end()) it = families_.emplace(std::string(name), std::vector<std::size_t>{}).first;
    Family f;
    f.slots_ = &it->second;
    f.name_ = &it->first;
    if (std::string_view(it->first) != name) f.spelling_ = name;
    return f;
}

void ParameterStore::Family::unknown(int n) const {
    throw Error("Unknown field \"" + (spelling_.empty() ? *name_ : spelling_) + std::to_string(n) + "\"");
}

Entry& ParameterStore::at(const std::string& key) { return entries_[slot(key)]; }

const Entry& ParameterStore::at(const std::string& key) const { return entries_[slot(key)]; }

const Entry& ParameterStore::entry(const std::string& key) const { return at(key); }

void ParameterStore::notify(const Entry& e, Field f) {
    if (listeners_->empty()) return;
    Change c{e.name, f};
    // Keeps this round's list alive whatever the listeners subscribe or drop.
    std::shared_ptr<const Listeners> ls = listeners_;
    for (const auto& [id, l] : *ls) l(c);
}

const std::string& ParameterStore::text(const std::string& key) const { return at(key).text; }

void ParameterStore::setText(const std::string& key, const std::string& text, bool rule) {
    setText(Slot{slot(key)}, text, rule);
}

void ParameterStore::changeText(std::size_t i, std::string_view text, Field field) {
    Entry& e = entries_[i];
    e.text = text;
    notify(e, field);
}

void ParameterStore::setCaption(const std::string& key, const std::string& caption, bool rule) {
    setCaption(Slot{slot(key)}, caption, rule);
}

void ParameterStore::setCaption(Slot k, std::string_view caption, bool rule) {
    if (!sameText(entries_[k.i].text, caption)) changeText(k.i, caption, Field::Caption);
    if (rule) runRuleAt(k.i, Field::Caption);
}

std::uint32_t ParameterStore::colour(const std::string& key) const { return at(key).colour; }

void ParameterStore::setColour(const std::string& key, std::uint32_t colour, bool rule) {
    setColour(Slot{slot(key)}, colour, rule);
}

void ParameterStore::setColour(Slot k, std::uint32_t colour, bool rule) {
    std::size_t i = k.i;
    Entry& e = entries_[i];
    bool changed = e.colour != colour;
    e.colour = colour;
    if (changed) notify(e, Field::Colour);
    if (rule) runRuleAt(i, Field::Colour);
}

int ParameterStore::position(const std::string& key) const { return at(key).position; }

void ParameterStore::setPosition(const std::string& key, int position, bool rule) {
    setPosition(Slot{slot(key)}, position, rule);
}

void ParameterStore::setPosition(Slot k, int position, bool rule) {
    std::size_t i = k.i;
    Entry& e = entries_[i];
    position = std::clamp(position, e.minimum, std::max(e.minimum, e.maximum));
    bool changed = e.position != position;
    e.position = position;
    if (changed) notify(e, Field::Position);
    if (rule) runRuleAt(i, Field::Position);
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

void ParameterStore::setIndex(const std::string& key, int index, bool rule) { setIndex(Slot{slot(key)}, index, rule); }

void ParameterStore::setIndex(Slot k, int index, bool rule) {
    std::size_t i = k.i;
    Entry& e = entries_[i];
    if (index < -1 || index >= static_cast<int>(e.items.size())) index = -1;
    bool changed = e.index != index;
    e.index = index;
    if (changed) notify(e, Field::Index);
    if (rule) runRuleAt(i, Field::Index);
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

void ParameterStore::exchangeItems(const std::string& key, std::vector<std::string>& items) {
    exchangeItems(Slot{slot(key)}, items);
}

void ParameterStore::exchangeItems(Slot k, std::vector<std::string>& items) {
    Entry& e = entries_[k.i];
    e.items.swap(items);
    notify(e, Field::Items);
    if (e.index >= static_cast<int>(e.items.size())) {
        e.index = -1;
        notify(e, Field::Index);
    }
}

std::string ParameterStore::selectedItem(const std::string& key) const { return selectedItem(Slot{slot(key)}); }

std::string ParameterStore::selectedItem(Slot k) const {
    const Entry& e = entries_[k.i];
    if (e.index < 0 || e.index >= static_cast<int>(e.items.size())) return {};
    return e.items[e.index];
}

bool ParameterStore::checked(const std::string& key) const { return at(key).checked; }

void ParameterStore::setChecked(const std::string& key, bool checked, bool rule) {
    std::size_t i = slot(key);
    Entry& e = entries_[i];
    bool changed = e.checked != checked;
    e.checked = checked;
    if (changed) notify(e, Field::Checked);
    if (rule) runRuleAt(i, Field::Checked);
}

bool ParameterStore::enabled(const std::string& key) const { return at(key).enabled; }
void ParameterStore::setEnabled(const std::string& key, bool enabled) { setEnabled(Slot{slot(key)}, enabled); }
bool ParameterStore::marked(const std::string& key) const { return at(key).marked; }
void ParameterStore::setMarked(const std::string& key, bool marked) { setMarked(Slot{slot(key)}, marked); }
void ParameterStore::changeFlag(std::size_t i, Field field, bool on) {
    Entry& e = entries_[i];
    (field == Field::Marked ? e.marked : field == Field::Enabled ? e.enabled : e.highlighted) = on;
    notify(e, field);
}
bool ParameterStore::highlighted(const std::string& key) const { return at(key).highlighted; }
void ParameterStore::setHighlighted(const std::string& key, bool highlighted) {
    setHighlighted(Slot{slot(key)}, highlighted);
}

void ParameterStore::setMaxLength(const std::string& key, int n) { at(key).maxLength = n; }

std::shared_ptr<const RgbImage> ParameterStore::picture(const std::string& key) const { return at(key).picture; }
void ParameterStore::setPicture(const std::string& key, std::shared_ptr<const RgbImage> picture) {
    Entry& e = at(key);
    e.picture = std::move(picture);
    notify(e, Field::Picture);
}

// A conversion error of a field names the field.
int ParameterStore::intValue(const std::string& key) const { return intValue(Slot{slot(key)}); }
int ParameterStore::intValue(Slot k) const {
    const Entry& e = entries_[k.i];
    try {
        return parseInt(e.text);
    } catch (const ConversionError& x) {
        throw ConversionError(fieldName(e.name) + ": " + x.what(), e.name);
    }
}
long double ParameterStore::floatValue(const std::string& key) const { return floatValue(Slot{slot(key)}); }
long double ParameterStore::floatValue(Slot k) const {
    const Entry& e = entries_[k.i];
    try {
        return parseFloat(e.text);
    } catch (const ConversionError& x) {
        throw ConversionError(fieldName(e.name) + ": " + x.what(), e.name);
    }
}

void ParameterStore::bindRule(const std::string& familyOrKey, Field field, Rule rule, RuleRuns runs) {
    RuleSet& set = rules_[familyOrKey];
    auto& slot = set.byField[static_cast<std::size_t>(field)];
    if (running_ > 0 && slot) retired_.push_back(std::move(slot)); // may be the rule running now
    slot = std::make_shared<const BoundRule>(BoundRule{std::move(rule), runs});
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (info_[i].own == &set || info_[i].family == &set) ruleBits_[i] = ruleBitsOf(i);
}

std::uint32_t ParameterStore::ruleBitsOf(std::size_t i) const {
    std::uint32_t bits = 0;
    for (std::size_t f = 0; f < kFields; ++f) {
        const BoundRule* r = ruleOf(i, static_cast<Field>(f));
        if (!r) continue;
        bits |= 1u << f;
        if (r->runs == RuleRuns::WhileLive) bits |= 1u << (16 + f);
    }
    return bits;
}

const ParameterStore::BoundRule* ParameterStore::ruleOf(std::size_t i, Field field) const {
    const KeyInfo& k = info_[i];
    auto f = static_cast<std::size_t>(field);
    if (k.own->byField[f]) return k.own->byField[f].get();
    if (k.family && k.family->byField[f]) return k.family->byField[f].get();
    return nullptr;
}

bool ParameterStore::hasRule(const std::string& key, Field field) const {
    if (std::size_t i = find(key); i != kNone) return ruleOf(i, field) != nullptr;
    // A name that is not a key: look its rules up by name.
    auto f = static_cast<std::size_t>(field);
    auto own = rules_.find(std::string_view(key));
    if (own != rules_.end() && own->second.byField[f]) return true;
    auto [family, n] = splitKey(key);
    if (n < 0) return false;
    auto fam = rules_.find(std::string_view(family));
    return fam != rules_.end() && fam->second.byField[f];
}

void ParameterStore::invokeRule(std::size_t i, Field field) {
    const BoundRule* r = ruleOf(i, field);
    // The rule may rebind rules (the replaced ones are retired, not freed,
    // until this run ends) and add keys (which may move the entries).
    struct Running {
        ParameterStore& s;
        explicit Running(ParameterStore& st) : s(st) { ++s.running_; }
        ~Running() {
            if (--s.running_ == 0) s.retired_.clear();
        }
    } running(*this);
    const std::string name = entries_[i].name;
    r->run(name, info_[i].number);
}

void ParameterStore::runRule(const std::string& key, Field field) {
    if (std::size_t i = find(key); i != kNone) return runRuleAt(i, field);
    if (hasRule(key, field)) at(key); // a rule for a name that is no key: unknown field
}

int ParameterStore::subscribe(Listener l) {
    int id = nextListener_++;
    auto ls = std::make_shared<Listeners>(*listeners_);
    ls->emplace_back(id, std::move(l));
    listeners_ = std::move(ls);
    return id;
}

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
    std::vector<Field> changed;
    for (std::size_t i = 0; i < snap.size(); ++i) {
        const Entry& s = snap[i];
        Entry* target = nullptr;
        if (sameOrder && entries_[i].name == s.name) target = &entries_[i];
        else if (std::size_t k = find(s.name); k != kNone) target = &entries_[k];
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
        e = s;
        for (Field f : changed) notify(e, f);
    }
}

} // namespace vt
