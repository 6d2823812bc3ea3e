// A drop-down list whose items each carry a value.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/ui/uWinControl.h"

enum TComboBoxStyle : int { csDropDown = 0, csDropDownList = 2 };

// A plain list at first; csDropDown lets the user type. Text is that of the chosen item, or what was typed.
// Only the user and Choose run its events.
class TComboBox : public TWinControl {
public:
    static constexpr int kNoItem = -1;

    TComboBox();

    int ItemCount() const { return static_cast<int>(FItems.size()); }
    int AddItem(const String& text, intptr_t object = 0);  // answers its index
    void DeleteItem(int index);
    void Clear();                          // items and text
    String ItemText(int index) const;      // empty outside the list
    intptr_t ItemObject(int index) const;  // 0 outside the list
    int IndexOf(const String& text) const;
    int IndexOfObject(intptr_t object) const;

    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);  // an index outside the list chooses nothing
    void Choose(int index);        // as the user does: SetItemIndex, OnSelect, OnChange

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);

    TNotifyEvent OnSelect;
    TNotifyEvent OnChange;  // an item was chosen, or the text edited

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    bool ParentNotified(TMessage& message) override;
    bool WantsKey(WORD key) const override;
    int WindowHeight() const override;
    void TextChanged() override;
    void LookChanged() override;
    void BoundsChanged(const RECT& previous) override;

private:
    struct TItem {
        String Text;
        intptr_t Object;
    };

    bool HasItem(int index) const { return index >= 0 && index < ItemCount(); }
    String ItemLines() const;
    void SetItemLines(const String& lines);
    void ShowChoice();
    void FitHeight();

    std::vector<TItem> FItems;
    int FItemIndex = kNoItem;
    TComboBoxStyle FStyle = csDropDownList;
};
