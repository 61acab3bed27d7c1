#include "veltrano/tools/NumberFields.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/Paths.h"
#include "veltrano/tools/FieldEditing.h"

#include <string_view>

namespace vt {

NumberKind numberKind(const std::string& key) {
    // Families whose every member holds a number of one kind, as the rules,
    // Import All and Apply All convert them.
    static const struct {
        std::string_view family;
        NumberKind kind;
    } families[] = {
        {"lmdtc", NumberKind::Integer}, {"lmdhp", NumberKind::Decimal}, {"lmdew", NumberKind::Decimal},
        {"lmdsw", NumberKind::Decimal}, {"lmddb", NumberKind::Decimal}, {"lmdtp", NumberKind::Decimal},
        {"lmdpq", NumberKind::Integer}, {"lmdpr", NumberKind::Integer}, {"lmdfa", NumberKind::Integer},
        {"lmdnb", NumberKind::Integer}, {"lmdqa", NumberKind::Integer}, {"lmdqv", NumberKind::Integer},
        {"lmdra", NumberKind::Integer}, {"lmdrv", NumberKind::Integer},
    };
    const std::string lower = toLower(key);
    if (lower == "lmdamount") return NumberKind::Integer;
    auto [family, n] = ParameterStore::splitKey(lower);
    if (n < 0) return NumberKind::None;
    if (family == "lmdedit") {
        // The camera fields hold integers; the calculator's ratio a decimal;
        // LMDEdit103 is a caption in a field.
        if (n == 107) return NumberKind::Decimal;
        return isCameraPageField(n) || isCameraDetailField(n) ? NumberKind::Integer : NumberKind::None;
    }
    for (const auto& f : families)
        if (family == f.family) return f.kind;
    return NumberKind::None;
}

bool validFieldText(const std::string& key, const std::string& text) {
    switch (numberKind(key)) {
    case NumberKind::Integer: {
        int v;
        return tryParseInt(text, v);
    }
    case NumberKind::Decimal: {
        long double v;
        return tryParseFloat(text, v);
    }
    case NumberKind::None: break;
    }
    return true;
}

} // namespace vt
