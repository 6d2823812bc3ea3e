// The base of every window of the module. It ties a window to the host's language, skin and scaling, and applies its
// stored layout.
//
//     class TfrmExample : public TfrmMultiLang {
//     public:
//         TfrmExample() : TfrmMultiLang("TFRMEXAMPLE") {  // the resource made from TfrmExample.xml
//             btnOK.OnClick = [this] { SetModalResult(mrOk); };
//         }
//
//     protected:
//         void AfterLayout() override { btnOK.SetVisible(SystemOptions().IsOn("ShowOK")); }
//
//     private:
//         TButton& btnOK = Get<TButton>("btnOK");
//     };
//
//     const auto form = CreateForm<TfrmExample>();
//
// A constructor binds components and handlers. CreateForm then applies GUI.xml, when overrides such as GetGUIID are in
// force, and runs AfterLayout. A class that others derive from passes their layouts on: see TLayouts.
#pragma once

#include "frame/intf/uFormIntf.h"
#include "frame/intf/uGlobalConst.h"
#include "frame/intf/uServiceIntf.h"
#include "runtime/ui/uForm.h"

class TfrmMultiLang : public TForm, public TInterfacedPersistent<IUIScale, ISaveParam> {
public:
    explicit TfrmMultiLang(const TLayouts& derived = {});
    ~TfrmMultiLang() override;

    void AfterConstruction() override;  // throws when the stored layout is faulty

    int GetUIRatio() override { return FUIRatio; }
    void SetUIRatio(int value) override { FUIRatio = value; }
    bool CanScale(int, int) override { return true; }
    void AfterScale(int) override {}
    void SaveParam() override {}

protected:
    virtual String GetGUIID() { return {}; }  // picks one of the window's entries in GUI.xml
    virtual void AfterLayout() {}             // for set-up that builds on the stored layout or overrules it
    virtual void RefreshUI(bool notified);
    virtual void FormKeyDown(WORD& key, TShiftState shift);  // the form's OnKeyDown

    const Intf<ILangEngin>& GetLangEngin();  // both null without their library
    const Intf<ISkin>& GetSkin();

    void DoShow() override;  // also scales and skins; TForm::DoShow does neither
    void CreateHandle() override;
    void DestroyHandle() override;
    void VisibleChanged() override;
    void WndProc(TMessage& message) override;

private:
    void SaveDefaultLayout();
    void NotifyOwnerHandle();
    void UnregisterWindow();

    static constexpr int kFullSize = 100;

    Intf<ILangEngin> FLangEngin;
    Intf<ISkin> FSkin;
    int FUIRatio = kFullSize;
    bool FOwnerKnowsHandle = false;
};
