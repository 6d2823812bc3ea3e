// A row of tabs.
#pragma once

#include "runtime/ui/uWinControl.h"

enum TTabStyle : int { tsTabs, tsButtons, tsFlatButtons };

class TTabControl : public TWinControl {
public:
    TTabControl();

    // One caption a line; a layout writes Tabs="first&#10;second".
    const String& Tabs() const { return FTabs; }
    void SetTabs(const String& lines);
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index);
    void Choose(int index);  // as the user does: SetTabIndex, OnChange
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle value);

    TNotifyEvent OnChange;

    const TProperty* FindProperty(const String& name) const override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandle() override;
    bool ParentNotified(TMessage& message) override;

private:
    String FTabs;
    int FTabIndex = 0;
    TTabStyle FStyle = tsTabs;
};
