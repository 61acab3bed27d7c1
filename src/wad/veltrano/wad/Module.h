#pragma once
namespace vt {
class Editor;
// Binds this subsystem's keys, change rules, commands and Import/Apply steps.
void registerWad(Editor& ed);
} // namespace vt
