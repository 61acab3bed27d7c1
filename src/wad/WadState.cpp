/*
 * Hands out the WadState that the Editor keeps through ext.
 */
#include "veltrano/wad/WadState.h"

#include "veltrano/core/Editor.h"

namespace vt {

WadState& wadState(Editor& ed) { return ed.ext<WadState>(); }

} // namespace vt
