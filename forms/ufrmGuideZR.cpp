#include "forms/ufrmGuideZR.h"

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
constexpr WPARAM kMoveByMouse = 61463;

class TfrmGuideZR : public TfrmMultiLang {
public:
    TfrmGuideZR() : TfrmMultiLang("TFRMGUIDEZR") {
        for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4"}) {
            Get<TPanel>(name).OnMouseDown = [this](TMouseButton button, POINT) {
                if (button != mbLeft) return;
                ReleaseCapture();
                Perform(WM_SYSCOMMAND, kMoveByMouse);
            };
        }
        for (TPanel* button : {&PnlMIN, &pnlClose}) {
            button->OnMouseEnter = [button] { button->SetColor(kHotBarColor); };
            button->OnMouseLeave = [button] { button->SetColor(kBarColor); };
        }
        PnlMIN.OnClick = [this] { SetWindowState(wsMinimized); };
        pnlClose.OnClick = [this] { Close(); };
        pnlgoto.OnMouseEnter = [this] { pnlgoto.SetFontColor(clRed); };
        pnlgoto.OnMouseLeave = [this] { pnlgoto.SetFontColor(clWhite); };
        pnlgoto.OnClick = [this] { pnlgotoClick(); };
        chk1.OnClick = [this] { chk1Click(); };
        lblChk1.OnClick = [this] { chk1.Toggle(); };
        WebGuidehtml.OnDocumentComplete = [this](const String&) { SetPageBorderStyle(); };
    }

protected:
    // Neither scaled nor skinned.
    void DoShow() override {
        FAccount = AccountManager().Try(&IAccountMgr::GetCurrentAccount);
        WebGuidehtml.Navigate(SystemConst().ParamPath() + OptionsOf(FAccount).Text("GuideUrl"));
    }

    // Each login makes its own.
    void DoClose() override { FreeLater(); }

private:
    void SetPageBorderStyle() {
        WebGuidehtml.SetBodyStyle("borderStyle", "none");
        WebGuidehtml.SetBodyStyle("borderWidth", "10");
        WebGuidehtml.SetBodyStyle("borderTop", "10");
    }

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
