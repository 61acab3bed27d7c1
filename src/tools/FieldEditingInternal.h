#pragma once
// Pieces shared by the field-editing sources.
#include <string>

namespace vt {
class Editor;
namespace fe {
// The number after "LMDEdit" in a camera key; -1 when there is none.
int cameraNumber(const std::string& key);
// The text check of the edit handlers: an empty text or "-" does nothing.
bool textCheckFails(const Editor& ed, const std::string& key);
// Change (withButton false) and change2 (true).
void cameraByField(Editor& ed, const std::string& key, bool withButton);
void registerCameraEditing(Editor& ed);
void registerPositionEditing(Editor& ed);
} // namespace fe
} // namespace vt
