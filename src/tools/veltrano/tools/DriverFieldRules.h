#pragma once
// The change rules that keep the power, ability and variation tables of
// GameTables in step with their fields (marking changed driver values red),
// and the amount operation "Change ... for ... by ..." of the Drivers page.
namespace vt {

class Editor;

// Binds LMDBHPChange (LMDPQ, LMDPR), LMDAbilityChange (LMDQA, LMDRA),
// LMDVarChange (LMDQV, LMDRV) and the command LMDButton14Click. The rules do
// nothing while LiveUpdates is off; a text that is not an integer raises
// ConversionError and leaves the table and the list unchanged.
void registerDriverFieldRules(Editor& ed);

} // namespace vt
