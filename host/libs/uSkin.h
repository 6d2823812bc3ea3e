// The skin library. It paints nothing: it counts as active while the setting "SkinActive" is "1", and puts each
// LoadSkin into the transcript.
#pragma once

#include "runtime/base/uWindows.h"

namespace host {

bool IsSkinned(HWND window);

}  // namespace host
