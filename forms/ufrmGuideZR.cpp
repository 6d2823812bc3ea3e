#include "forms/ufrmGuideZR.h"

#include "forms/shared/uWindowChrome.h"
#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/intf/uFunctionNumbers.h"
#include "frame/services/uOptions.h"
#include "frame/services/uSystemFunc.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uApplication.h"
#include "runtime/ui/uButtons.h"
#include "runtime/ui/uLabel.h"
#include "runtime/ui/uPanels.h"
#include "runtime/ui/uWebBrowser.h"

namespace {

constexpr TColor kBarColor = 7492164;
constexpr TColor kHotBarColor = 9803157;
constexpr WPARAM kMoveByMouse = 61463;  // SC_MOVE, as the mouse starts it

class TfrmGuideZR : public TfrmMultiLang {
public:
    TfrmGuideZR() : TfrmMultiLang("TFRMGUIDEZR") {
        EnableDragging({&Get<TPanel>("Panel1"), &Get<TPanel>("Panel2"), &Get<TPanel>("Panel3"), &Get<TPanel>("Panel4")},
                       kMoveByMouse);
        for (TPanel* button : {&PnlMIN, &pnlClose}) {
            button->OnMouseEnter = [button] { button->SetColor(kHotBarColor); };
            button->OnMouseLeave = [button] { button->SetColor(kBarColor); };
        }
        pnlgoto.OnMouseEnter = [this] { pnlgoto.SetFontColor(clRed); };
        pnlgoto.OnMouseLeave = [this] { pnlgoto.SetFontColor(clWhite); };
        PnlMIN.OnClick = [this] { PnlMINClick(); };
        pnlClose.OnClick = [this] { pnlCloseClick(); };
        pnlgoto.OnClick = [this] { pnlgotoClick(); };
        chk1.OnClick = [this] { chk1Click(); };
        lblChk1.OnClick = [this] { chk1.Toggle(); };
        WebGuidehtml.OnDocumentComplete = [this](const String&) { WebGuidehtmlDocumentComplete(); };
    }

protected:
    // Neither scaled nor skinned.
    void DoShow() override {
        FAccount = AccountManager().Try(&IAccountMgr::GetCurrentAccount);
        WebGuidehtml.Navigate(SystemConst().ParamPath() + OptionsOf(FAccount).Text("GuideUrl"));
    }

    // Each login makes its own, so a closed one would only pile up.
    void DoClose() override { FreeLater(); }

private:
    void WebGuidehtmlDocumentComplete() { SetPageBorderStyle(WebGuidehtml, false); }

    // Without a document nothing changes.
    static void SetPageBorderStyle(TWebBrowser& browser, bool show3D) {
        browser.SetBodyStyle("borderStyle", show3D ? "" : "none");
        browser.SetBodyStyle("borderWidth", "10");
        browser.SetBodyStyle("borderTop", "10");
    }

    // The choice reaches the parameter file with the account's next save.
    void chk1Click() {
        const String key = "GuideZRNotices" + FAccount.Try(&IAccount::GetFundAccount);
        OptionsOf(FAccount).Set(key, chk1.Checked() ? DateToYMD(Today()) : String());
    }

    void pnlgotoClick() {
        Close();
        if (!FAccount) return;
        FAccount->OpenFunction(fnGuideFunction);
        BizContnrIntf().Try(&IBizContnr::ShowFunction, FAccount->GetActiveFuncNo(), 1);
    }

    void pnlCloseClick() { Close(); }
    void PnlMINClick() { SetWindowState(wsMinimized); }

    TPanel& PnlMIN = Get<TPanel>("PnlMIN");
    TPanel& pnlClose = Get<TPanel>("pnlClose");
    TPanel& pnlgoto = Get<TPanel>("pnlgoto");
    TCheckBox& chk1 = Get<TCheckBox>("chk1");
    TLabel& lblChk1 = Get<TLabel>("lblChk1");
    TWebBrowser& WebGuidehtml = Get<TWebBrowser>("WebGuidehtml");

    Intf<IAccount> FAccount;
};

}  // namespace

void ShowGuidePage() { Application().Adopt(CreateForm<TfrmGuideZR>()).Show(); }
