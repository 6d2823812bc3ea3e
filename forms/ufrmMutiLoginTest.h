// The tester's window that keeps a list of test accounts and logs them in one after the other, without a login window.
#pragma once

#include "frame/intf/uAccountIntf.h"
#include "frame/intf/uLoginPIntf.h"
#include "frame/services/ufrmMultiLang.h"
#include "runtime/ui/uStdControls.h"
#include "runtime/ui/uStringGrid.h"

// A test account is a remembered account of the system parameters that carries the named value "ISMU" = "1". Each row
// of the grid holds a reference to its entry. Rows can be added during a batch, but not changed or deleted.
class TfrmMutiLoginTest : public TfrmMultiLang {
public:
    TfrmMutiLoginTest();

    void AfterConstruction() override;

private:
    void AdvStringGrid1SelectCell(int col, int row);
    void AdvStringGrid1IsPasswordCell(int col, int row, bool& isPassword);
    void cbBusinessChange();
    void Button1Click();  // add
    void Button2Click();  // modify
    void Button3Click();  // delete
    void Button4Click();  // run the batch
    void Button5Click();  // stop it

    bool IsAccountLoggedIn(const String& account, TBusinessKind kind);
    String GetCellName(int cellId);
    Intf<ILoginProcess> GetLoginProcess();
    void LoadBusinessKinds();
    void LoadTestAccounts();
    void FillAccountRow(const Intf<ISavedAccount>& entry, int row);
    void RenumberRows();
    bool LoginOne(const Intf<IAccount>& account, String& resultText);

    String BusinessKindText(TBusinessKind kind);
    Intf<ISavedAccount> EntryOfRow(int row) const;
    Intf<ISavedAccount> EntryOfCurrentRow() const;  // null while the title row is current or a batch runs
    void StoreInputs(ISavedAccount& entry);
    void SaveParams();
    Intf<IAccount> PrepareAccount(ISavedAccount& entry);
    void ShowBatchRunning(bool running);

    TComboBox& cbBusiness = Get<TComboBox>("cbBusiness");
    TComboBox& cbCellList = Get<TComboBox>("cbCellList");
    TEdit& edtAccount = Get<TEdit>("edtAccount");
    TEdit& edtPsw = Get<TEdit>("edtPsw");
    TEdit& edtComPsw = Get<TEdit>("edtComPsw");
    TEdit& edtIP = Get<TEdit>("edtIP");
    TEdit& edtMac = Get<TEdit>("edtMac");
    TButton& Button1 = Get<TButton>("Button1");
    TButton& Button2 = Get<TButton>("Button2");
    TButton& Button3 = Get<TButton>("Button3");
    TButton& Button4 = Get<TButton>("Button4");
    TButton& Button5 = Get<TButton>("Button5");
    TAdvStringGrid& AdvStringGrid1 = Get<TAdvStringGrid>("AdvStringGrid1");

    Intf<ISavedAccountList> FSavedAccounts;  // null without the system parameters
    bool FStopRequested = false;
    bool FBatchRunning = false;
};
