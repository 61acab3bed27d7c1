#pragma once
// The fields that show the game tables' team and cockpit values, each
// through its field's codec: one place for Import All and the team files.

namespace vt {

class ParameterStore;
struct GameTables;

// The field that shows cockpit float i (GameTables::CockpitFloats: steering
// wheel X, Y, Z, then the dashboard X, Y, Z).
const char* cockpitField(int i);

// Shows team t's T-cam, helmet and colour fields, and its external wheel
// when `wheels`.
void showTeamFromTables(ParameterStore& store, const GameTables& tables, int t, bool wheels);

// Shows the cockpit fields from the cockpit floats.
void showCockpitFromTables(ParameterStore& store, const GameTables& tables);

} // namespace vt
