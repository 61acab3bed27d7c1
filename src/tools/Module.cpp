/*
 * Installs the commands, rules and import steps of every tool on one editor. Order matters where a
 * tool wraps an import step set before it, as the performance calculator does with ResetTools.
 */
#include "veltrano/tools/Module.h"

#include "veltrano/core/Editor.h"
#include "veltrano/tools/ColourEditing.h"
#include "veltrano/tools/Defaults.h"
#include "veltrano/tools/DriverFieldRules.h"
#include "veltrano/tools/DriverOperations.h"
#include "veltrano/tools/FieldEditing.h"
#include "veltrano/tools/PerformanceCalculator.h"
#include "veltrano/tools/SeasonOrder.h"
#include "veltrano/tools/TeamOperations.h"
#include "veltrano/tools/ViewNavigation.h"

namespace vt {

// Field editing registers first, so later tools find its rules already bound.
void registerTools(Editor& ed) {
    registerFieldEditing(ed);
    registerColourEditing(ed);
    registerPerformanceCalculator(ed);
    registerDriverFieldRules(ed);
    registerDriverOperations(ed);
    registerTeamOperations(ed);
    registerSeasonOrder(ed);
    registerDefaults(ed);
    registerViewNavigation(ed);
}

} // namespace vt
