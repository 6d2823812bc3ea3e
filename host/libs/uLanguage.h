// The language library: numbered texts, named bitmaps and the windows that follow the language.
#pragma once

#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

namespace host {

// The wording of a TTextId or of a business kind's text id. Empty for any other number.
String LanguageText(int id);

bool IsRegisteredForLanguage(HWND window);

}  // namespace host
