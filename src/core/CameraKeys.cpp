/*
 * Keeps camera values in the parameter store under LMDEdit<n>, except for cameras 116 and 126:
 * writes to them are dropped, and reads come from LMDTC0 and LMDTC20. Whole numbers are stored as
 * plain digits below 10^15 in size and in float form beyond that. mister capitalizes the first
 * letter of each word.
 */
#include "veltrano/core/CameraKeys.h"

#include "veltrano/core/NumberText.h"
#include "veltrano/core/ParameterStore.h"
#include "veltrano/core/StoreKeys.h"

namespace vt {

// For example, 25 gives 5, 134 gives 104 and 136 gives 106, while 116 and 126 fall to the default
// and give 6.
int cameraRowBase(int n) {
    switch (n) {
    case 10: case 20: case 30: case 40: case 50: case 60: return 10;
    case 101: case 102: return n;
    case 104: case 114: case 124: case 134: case 144: case 154: return 104;
    case 105: case 115: case 125: case 135: case 145: case 155: return 105;
    case 106: case 136: case 146: case 156: return 106;
    default: return n % 10;
    }
}

namespace {
// The shortest general form of a whole number is its digits below 10^15.
constexpr long long kDigitsUpTo = 1000000000000000;
bool plainDigits(long long x) { return x > -kDigitsUpTo && x < kDigitsUpTo; }
} // namespace

void setCamValue(ParameterStore& store, int n, long double x) {
    if (n == 116 || n == 126) return;
    store.setText(key("LMDEdit", n), formatFloat(x));
}

// For example, 123 is stored as "123", while 10^15 fails the bound and goes through formatFloat;
// setCamText still drops cameras 116 and 126.
void setCamValue(ParameterStore& store, int n, long long x) {
    if (plainDigits(x)) setCamText(store, n, formatInt(x));
    else setCamText(store, n, formatFloat(static_cast<long double>(x)));
}

void setCamText(ParameterStore& store, int n, std::string_view text) {
    if (n == 116 || n == 126) return;
    store.setText(key("LMDEdit", n), text);
}

int camValue(const ParameterStore& store, int n) {
    if (n == 116) return store.intValue("LMDTC0");
    if (n == 126) return store.intValue("LMDTC20");
    return store.intValue(key("LMDEdit", n));
}

std::string mister(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Only ASCII a..z at the start or after a space change, so "the ace" becomes "The Ace",
        // and letters after tabs or hyphens stay as they are.
        if (i == 0 || out[i - 1] == ' ') {
            if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
        }
    }
    return out;
}

} // namespace vt
