#include "frame/services/ufrmMultiLang.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSkinEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uGUIDesignEntry.h"
#include "frame/services/uGUIParams.h"
#include "frame/services/uOptions.h"
#include "runtime/base/uFiles.h"

TfrmMultiLang::TfrmMultiLang(const TLayouts& derived) : TForm({"TFRMMULTILANG", derived}) {
    SetDoubleBuffered(true);
    OnKeyDown = [this](WORD& key, TShiftState shift) { FormKeyDown(key, shift); };
}

TfrmMultiLang::~TfrmMultiLang() { UnregisterWindow(); }

void TfrmMultiLang::AfterConstruction() {
    SaveDefaultLayout();
    TUIParam::Instance().LoadLayout(*this, GetGUIID());
    AfterLayout();
    RefreshUI(false);
}

void TfrmMultiLang::SaveDefaultLayout() {
    if (FileExists(TGUIDesignEntry::LibraryFile()))
        TGUIDesignEntry::GUISave(*this, SystemConst().ParamPath() + "gui_default.xml", "");
}

void TfrmMultiLang::RefreshUI(bool) { Invalidate(); }

void TfrmMultiLang::FormKeyDown(WORD& key, TShiftState shift) {
    if (key == 'U' && shift == (ssCtrl | ssAlt)) TGUIDesignEntry::GUIDesign(*this);
}

const Intf<ILangEngin>& TfrmMultiLang::GetLangEngin() {
    if (!FLangEngin) FLangEngin = ::GetLangEngin();
    return FLangEngin;
}

const Intf<ISkin>& TfrmMultiLang::GetSkin() {
    if (!FSkin) FSkin = SkinEntry().SkinInft();
    return FSkin;
}

void TfrmMultiLang::DoShow() {
    TForm::DoShow();
    SysAPIsEntry().Scaleby(this, SystemOptions().Number("UIRatio", kFullSize));
    if (GetSkin().Try(&ISkin::GetActive) == 1) FSkin->SkinWindow(Handle());
}

void TfrmMultiLang::CreateHandle() {
    TForm::CreateHandle();
    GetLangEngin().Try(&ILangEngin::RegisterWindow, WindowHandle());
    FOwnerKnowsHandle = false;
    NotifyOwnerHandle();
}

void TfrmMultiLang::DestroyHandle() {
    UnregisterWindow();
    TForm::DestroyHandle();
}

void TfrmMultiLang::UnregisterWindow() {
    if (HandleAllocated()) FLangEngin.Try(&ILangEngin::UnregisterWindow, WindowHandle());
}

// A form that made its window during construction had no owner to tell at that time.
void TfrmMultiLang::VisibleChanged() {
    NotifyOwnerHandle();
    TForm::VisibleChanged();
}

void TfrmMultiLang::NotifyOwnerHandle() {
    auto* handler = dynamic_cast<IWinCtlHandler*>(Owner());
    if (!handler || !HandleAllocated() || FOwnerKnowsHandle) return;
    FOwnerKnowsHandle = true;
    handler->AddHandle(WindowHandle());
}

void TfrmMultiLang::WndProc(TMessage& message) {
    if (message.Msg == kRefreshUIMessage) {
        RefreshUI(true);
    } else {
        TForm::WndProc(message);
    }
}
