/*
 * Turns the numeric defaults of the defaults2001 tables into the texts the editor's fields show:
 * each camera's six values, the camera-4 and chase keys, each team's positions and data, and each
 * driver's number, ability and variation. The table is built on the first call of defaultTexts(),
 * and the same object is returned afterwards.
 */
#include "DefaultTexts.h"

#include "veltrano/core/NumberText.h"

namespace vt {

const DefaultTexts& defaultTexts() {
    namespace D = defaults2001;
    // A function-local static set by an immediately called lambda, so C++ runs the build once,
    // even when first calls arrive from several threads.
    static const DefaultTexts texts = [] {
        DefaultTexts x;
        for (std::size_t row = 0; row < D::kCameras.size(); ++row) {
            const auto& c = D::kCameras[row];
            // The column order of every camera row is x, y, z, dir, pitch, roll.
            const int values[6] = {c.x, c.y, c.z, c.dir, c.pitch, c.roll};
            for (int col = 0; col < 6; ++col) x.cameras[row][col] = formatInt(values[col]);
        }
        x.camera4ZOtherVersions = formatInt(D::kCamera4ZOtherVersions);
        x.chaseCamera101 = formatInt(D::kChaseCamera101);
        x.chaseCamera102 = formatInt(D::kChaseCamera102);
        for (int t = 0; t < D::kTeams; ++t) {
            const auto& p = D::kTeamPositions[t];
            x.tcamY[t] = formatInt(p.tcamY);
            x.tcamZ[t] = formatInt(p.tcamZ);
            x.helmetY[t] = formatInt(p.helmetY);
            x.helmetZ[t] = formatInt(p.helmetZ);
            x.wheelY[t] = formatInt(p.wheelY);
            // One decimal, so that -4.4 is not written as -4.40000009536743.
            x.wheelZ[t] = formatFloat(roundHalfEven(p.wheelZ, 1));
            const auto& d = D::kTeamData[t];
            x.qualifyingBhp[t] = formatInt(d.qualifyingBhp);
            x.raceBhp[t] = formatInt(d.raceBhp);
            x.failure[t] = formatInt(d.failure);
            x.gears[t] = formatInt(d.gears);
        }
        for (int i = 0; i < D::kDrivers; ++i) {
            const auto& v = D::kDriverData[i];
            x.number[i] = formatInt(v.number);
            x.ability[i] = formatInt(v.ability);
            x.variation[i] = formatInt(v.variation);
        }
        return x;
    }();
    return texts;
}

} // namespace vt
