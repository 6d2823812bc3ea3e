// A drop-down list that offers the entries of a list-valued setting. Each item carries the index of its entry.
#pragma once

#include "frame/intf/uParamIntf.h"
#include "runtime/ui/uComboBox.h"

// Offers every entry but those of one code, and chooses the first.
void FillCombo(TComboBox& combo, const Intf<INVConfigList>& list, const String& omittedCode = {});
Intf<IConfigItem> ChosenItem(const TComboBox& combo, const Intf<INVConfigList>& list);  // null for none
// False, with the choice unchanged, when no item has the code.
bool ChooseCode(TComboBox& combo, const Intf<INVConfigList>& list, const String& code);
// Likewise for any list whose items carry numbers.
bool ChooseObject(TComboBox& combo, intptr_t object);
