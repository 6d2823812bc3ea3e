// What the windows share in handling their controls: the check-code picture, button glyphs and masked editing.
#pragma once

#include "runtime/ui/uStdControls.h"

// Draws the code in random colours, sizes and styles, crossed by `lineCount` random lines.
void DrawVerifyCode(TImage& image, const String& code, TColor backColor, int lineCount);

// The id that is stored with an item, by default with the chosen one; 0 when there is no such item.
int ComboItemText(const TComboBox& combo, int index = TComboBox::kNoItem);

// Takes the language library's bitmap of that name, if it has one. Only a pure red background is transparent.
bool LoadGlyph(TBitmap& bitmap, const String& name);
// Gives each named glyph button directly on `parent` the four-cell bitmap prefix_name, where there is one.
void LoadButtonGlyphs(const String& prefix, const TWinControl& parent);

// Applies a key to the real text behind an edit, at the edit's caret or selection, and answers the new real text. The
// key is VK_DELETE, VK_BACK, VK_OEM_PERIOD for a full stop, or a character; any other control character changes
// nothing. The edit shows one `maskChar` for each character, or the text itself for '\0'. An empty `allowed` admits
// every character, and a `maxLen` of 0 any length.
String MaskedEditKey(WPARAM key, TEdit& edit, const String& realText, const String& allowed, char maskChar, int maxLen);
