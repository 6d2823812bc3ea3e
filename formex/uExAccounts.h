// What the extended window offers before the user types: the business kinds, the login cells, the account types, the
// remembered, member-bound and trading-hall accounts and the HQ homes, the remember and hide boxes, classic mode and
// Level-2, and the member link kept after an automatic login.
#pragma once

#include <functional>

#include "formex/uExSecurity.h"

struct TAccountControls {
    TComboBox& cbBusiness;
    TComboBox& cbCellList;
    TComboBox& cbAccountType;
    TLabel& lbAccount;
    TComboBox& cbAccount;
    TEdit& edtAccount;
    TCheckBox& cbRemberAccount;
    TCheckBox& cbHideAccount;
    TEdit& edtPassword;
    TEdit& edtSecurity;
    TComboBox& cbSecType;
    TComboBox& cbUsbKeyList;
    TComboBox& cbHallAccount;
    TCheckBox& cbHallRemberAccount;
    TLabel& lbHQHome;
    TComboBox& cbHQHome;
    TCheckBox& chkTradeMode;
    TCheckBox& chkUseLevel2;
};

// What the other parts do when the accounts change.
struct TAccountHooks {
    std::function<void()> AccountEdited;     // the account edit's change and exit (national cryptography)
    std::function<void()> BusinessesLoaded;  // registers the trading hall's account callback, unless a kind is fixed
};

// Binds the handlers of the lists, of the three remember and hide boxes, of classic mode and Level-2, and the masked
// account edit (through TExLogin's TAccountEdit).
class TExAccounts {
public:
    TExAccounts(TExLogin& login, TExLoginProcess& process, TExSecurity& security, const TAccountControls& controls,
                IExWindow& window, TAccountHooks hooks);

    // Without a business kind to offer: language text 200, and the application ends. The holders are emptied, and the
    // secret edits with them.
    void LoadBusinessTypes();
    void LoadCellList(TBusinessKind kind);
    void SelectCell(int cellId, bool force);
    void LoadRememberedAccounts();
    void RestoreLastLogin();
    void RestoreSavedAccount(const Intf<ISavedAccount>& entry);  // nothing for null
    void LoadOpenIdAccounts();
    void LoadHallAccounts();
    void LoadHQHomeList();
    String MaskAccountText(const String& text) const;
    // Shows the account masked, and makes it the real one.
    void ShowAccount(const String& account);

    void cbBusinessChange();
    void cbCellListChange();
    void cbAccountTypeChange();
    void cbAccountSelect();            // errors inside are swallowed
    int SelectedBusinessKind() const;  // the object of the chosen cbBusiness item, bkNone for none

    // Level-2 as notice 123 of the container: an Integer 8 and one byte 0 or 1.
    static void NotifyLevel2(bool flag);
    // After a modal login with chkAutoJY: the typed password joins the links of the last member account, in place of
    // the link of the same whole account number.
    void SaveRememberedAccount();

private:
    void cbRemberAccountClick();
    void cbHideAccountClick();
    void cbHallRemberAccountClick();
    void chkTradeModeClick();
    void chkUseLevel2Click();
    void FillAccountTypes(const String& keptText);
    void EmptySecrets();

    TExLogin& FLogin;
    TExLoginProcess& FProcess;
    TExSecurity& FSecurity;
    TAccountControls FControls;
    IExWindow& FWindow;
    TAccountHooks FHooks;
};
