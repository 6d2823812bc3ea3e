#include "forms/shared/uConfigCombo.h"

namespace {

Intf<IConfigItem> EntryAt(const TComboBox& combo, const Intf<INVConfigList>& list, int index) {
    return list.Try(&INVConfigList::GetItem, static_cast<int>(combo.ItemObject(index)));
}

}  // namespace

void FillCombo(TComboBox& combo, const Intf<INVConfigList>& list, const String& omittedCode) {
    combo.Clear();
    for (int i = 0; i < list.Try(&INVConfigList::GetCount); ++i) {
        const auto entry = list->GetItem(i);
        if (entry && (omittedCode.IsEmpty() || !SameText(entry->GetCode(), omittedCode)))
            combo.AddItem(entry->GetText(), i);
    }
    combo.SetItemIndex(0);
}

Intf<IConfigItem> ChosenItem(const TComboBox& combo, const Intf<INVConfigList>& list) {
    return combo.ItemIndex() == TComboBox::kNoItem ? nullptr : EntryAt(combo, list, combo.ItemIndex());
}

bool ChooseCode(TComboBox& combo, const Intf<INVConfigList>& list, const String& code) {
    for (int i = 0; i < combo.ItemCount(); ++i) {
        if (!SameText(EntryAt(combo, list, i).Try(&IConfigItem::GetCode), code)) continue;
        combo.SetItemIndex(i);
        return true;
    }
    return false;
}

bool ChooseObject(TComboBox& combo, intptr_t object) {
    const int index = combo.IndexOfObject(object);
    if (index != TComboBox::kNoItem) combo.SetItemIndex(index);
    return index != TComboBox::kNoItem;
}
