#include "runtime/ui/uTabControl.h"

#include "runtime/base/uText.h"
#include "runtime/ui/uLayout.h"

#include <commctrl.h>

namespace {

const TLayoutClass<TTabControl> kTabControlClass("TTabControl");

}  // namespace

TTabControl::TTabControl() : TWinControl(200, 25) { TabStop = true; }

void TTabControl::SetTabs(const String& lines) {
    FTabs = lines;
    RecreateHandle();
}

void TTabControl::SetTabIndex(int index) {
    FTabIndex = index;
    if (HandleAllocated()) Perform(TCM_SETCURSEL, index);
}

void TTabControl::Choose(int index) {
    SetTabIndex(index);
    Fire(OnChange);
}

void TTabControl::SetStyle(TTabStyle value) {
    if (std::exchange(FStyle, value) != value) RecreateHandle();
}

void TTabControl::CreateParams(TCreateParams& params) {
    TWinControl::CreateParams(params);
    params.NativeClass = WC_TABCONTROLW;
    if (FStyle != tsTabs) params.Style |= TCS_BUTTONS;
    if (FStyle == tsFlatButtons) params.Style |= TCS_FLATBUTTONS;
}

void TTabControl::CreateHandle() {
    TWinControl::CreateHandle();
    int index = 0;
    for (const String& caption : SplitLines(FTabs)) {
        Wide text(caption);
        TCITEMW item{.mask = TCIF_TEXT, .pszText = text.Data()};
        Perform(TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&item));
    }
    SetTabIndex(FTabIndex);
}

bool TTabControl::ParentNotified(TMessage& message) {
    if (message.Msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(message.LParam)->code != static_cast<UINT>(TCN_SELCHANGE))
        return false;
    Choose(static_cast<int>(Perform(TCM_GETCURSEL)));
    return true;
}

const TProperty* TTabControl::FindProperty(const String& name) const {
    static constexpr TProperty kProperties[] = {
        Published<&TTabControl::Tabs, &TTabControl::SetTabs>("Tabs"),
        Published<&TTabControl::TabIndex, &TTabControl::SetTabIndex>("TabIndex"),
        Published<&TTabControl::Style, &TTabControl::SetStyle>("Style", "tsTabs tsButtons tsFlatButtons"),
    };
    return FindIn(kProperties, name, TWinControl::FindProperty(name));
}
