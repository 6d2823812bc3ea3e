// What the parts of the extended login window share: the caller's wishes, the window's account, what the user has
// chosen and typed, the certificate of this login, and the count of the attempts. Each part keeps the rest of its state
// itself; the window owns this record and hands it to them.
#pragma once

#include <optional>
#include <vector>

#include "forms/shared/uAccountEdit.h"
#include "forms/shared/uAccountSwitch.h"
#include "forms/shared/uCertBinding.h"
#include "frame/intf/uGlobalStruct.h"
#include "frame/services/uEncodeInfoImp.h"
#include "frame/services/uOptions.h"
#include "runtime/ui/uForm.h"

// What the parts ask of the window itself. The window implements it; nothing else does.
class IExWindow {
public:
    virtual HWND WindowHandle() = 0;
    virtual bool IsShownModally() = 0;                      // else it was left open, and hands its login over
    virtual void SetWindowResult(TModalResult result) = 0;  // the modal result
    virtual IProcessControl& ProcessControl() = 0;
    // The window's own operations, which a broker's edition may change.
    virtual void EnableInputs(bool enabled) = 0;
    virtual void SetStatusText(const String& text) = 0;
    virtual void ShowProgress(bool on) = 0;

protected:
    ~IExWindow() = default;
};

struct TExLogin {
    // The masked account edit keeps the real account: FRealAccount is FAccountEdit.Text().
    TExLogin(TEdit& edtAccount, TComboBox& cbAccount, TAccountEdit::TMask mask)
        : FAccountEdit(edtAccount, cbAccount, std::move(mask)) {}

    TOptions Options() const { return OptionsOf(FAccount); }
    // The login mode in which a phone number and its SMS code may stand for the account and its password.
    bool InKSMode() const { return Options().Text("loginmode") == "KSmode"; }
    const String& RealAccount() const { return FAccountEdit.Text(); }
    // What the host is told: the login kind, with market data only reported as trading when the caller offers it.
    int GetLoginUserType() const {
        return FLoginKind == utHQ && FUserTypes.Contains(utTrader) ? utTraderAndHQ : FLoginKind;
    }
    // In the window's first logins the security-type controls stay hidden ("HideSecTypeNo").
    bool SecTypeControlsHidden() const { return FFailCount < FHideSecTypeNo; }

    // The caller's wishes, set once by InitLoginForm.
    TUserTypes FUserTypes;
    TLoginParam FLoginParam;

    // The account. FAccount starts as the switch's own new account. The market-data button may make it the kept one,
    // which holds a trade login; only the switch's own account is ever freed, when the window goes without its login.
    std::optional<TAccountSwitch> FAccountSwitch;
    Intf<IAccount> FAccount;
    Intf<IAccount> FKeptAccount;

    // What the user has chosen and typed. The holders live as long as the window: the secure input keeps them, so
    // "new holders" (a reloaded business list) means emptied holders and emptied secret edits.
    TUserType FLoginKind = utTrader;
    TBusinessKind FAccountKind = bkNone;
    TAccountEdit FAccountEdit;
    const Intf<IEncodeInfo> FPasswordInfo = MakeIntf<TEncodeInfo>();
    const Intf<IEncodeInfo> FCheckCodeInfo = MakeIntf<TEncodeInfo>();

    // The business on offer.
    String FBusinessId;  // "TradeRunParam", or the "Trade-Run-Param" message
    bool FOpenIdMode = false;
    std::vector<TOpenIdAccount> FOpenIdAccounts;
    Intf<IAccount> FMemberAccount;
    Intf<INVConfigList> FHQHomes;

    // The certificate of this login. The binding stands for FCertReady, FCertFile, FCertKey and FUsbCertCAName.
    TCertBinding FCertBinding;
    String FFileCertCAName;
    bool FUsbKeyAutoSelected = false;  // the list offers the certificates that were read from the key by themselves

    // Attempts, and the way out.
    int FFailCount = 0;
    int FLoginFailMaxNo = 3;
    int FHideSecTypeNo = 0;
    bool FSubmitLogin = false;     // btnLogin started the submission, not btnCertManage
    bool FHandOverPending = true;  // until a window left open has handed its login over
    bool FExiting = false;         // the user leaves through btnExit
};
