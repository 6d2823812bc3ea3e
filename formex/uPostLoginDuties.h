// The duties that follow an extended login, between the window's own steps of its post-login sequence: binding the
// open id, the login record, auto trade, the notices, confirmations and agreements, and the IPO notices.
#pragma once

#include <functional>

#include "formex/uCompanions.h"

// Runs one step of the post-login sequence. A step that throws, on data that it cannot read, is logged under its name
// and left: the login stands, and the sequence goes on to the hand-over. False when the step threw.
bool RunPostLoginStep(const char* name, const std::function<void()>& step);

// In the order of the sequence. The sequence asks the conditions that are its own before it calls a duty; the others
// are the duties'.
class IPostLoginDuties {
public:
    virtual bool BindOpenIdAccount() = 0;  // false stops the sequence
    virtual void WriteLoginRecord() = 0;
    virtual void StartAutoTradeFor(const Intf<IAccount>& account) = 0;
    virtual void CheckCertExpiry() = 0;
    virtual void ShowIpoLuckyHint() = 0;
    virtual void ShowIpoWarning() = 0;
    virtual void ShowProductRiskChange() = 0;
    virtual void ShowIpoShortBalance() = 0;  // called when "IPOApplyInfo" is "1"
    virtual String CheckCorpInfo() = 0;
    virtual void ShowAssureScaleWarning() = 0;  // called when the current account has no stamp of today
    virtual void ShowRiskTestExpiry() = 0;
    virtual void ConfirmRiskAssessment() = 0;
    virtual void CheckSuitabilityAgreements() = 0;
    virtual void ShowMainBoardRiskDisclosure() = 0;

protected:
    ~IPostLoginDuties() = default;
};

// The window's duties, for its account, with the window as the owner of their boxes. Each runs as a step of the
// sequence; a binding that throws has not bound.
class TPostLoginDuties final : public IPostLoginDuties {
public:
    TPostLoginDuties(const TExLogin& login, const TCompanions& companions, IExWindow& window)
        : FLogin(login), FCompanions(companions), FWindow(window) {}

    bool BindOpenIdAccount() override;
    void WriteLoginRecord() override;
    void StartAutoTradeFor(const Intf<IAccount>& account) override;
    void CheckCertExpiry() override;
    void ShowIpoLuckyHint() override;
    void ShowIpoWarning() override;
    void ShowProductRiskChange() override;
    void ShowIpoShortBalance() override;
    String CheckCorpInfo() override;
    void ShowAssureScaleWarning() override;
    void ShowRiskTestExpiry() override;
    void ConfirmRiskAssessment() override;
    void CheckSuitabilityAgreements() override;
    void ShowMainBoardRiskDisclosure() override;

private:
    const Intf<IAccount>& Account() const { return FLogin.FAccount; }

    const TExLogin& FLogin;
    const TCompanions& FCompanions;
    IExWindow& FWindow;
};
