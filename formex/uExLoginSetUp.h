// The login process of the extended window, the choices that every road reads from the window's lists, and the
// set-up that hands the window's inputs to the process before any road runs.
#pragma once

#include "formex/uExState.h"
#include "runtime/ui/uStdControls.h"

struct TExChoiceControls {
    TComboBox& cbAccountType;
    TComboBox& cbSecType;
    TComboBox& cbHQHome;
    TCheckBox& cbRemberAccount;
    TEdit& edProjectId;
};

// Which callers take the whole set-up: the submission also takes the account type of the USB-key mode, the security
// type that the process settled on, the business kind, the project id and the HQ home.
enum class TSetUpFor { Submission, SmsOrToken, MachineCode };

class TExLoginProcess {
public:
    TExLoginProcess(TExLogin& login, const TExChoiceControls& controls, IExWindow& window);
    TExLoginProcess(const TExLoginProcess&) = delete;
    TExLoginProcess& operator=(const TExLoginProcess&) = delete;
    ~TExLoginProcess();  // a host library may keep the process longer: it forgets the window

    // Made on first use and kept for the window's life. Null without the login library.
    const Intf<ILoginProcess>& GetLoginProcess();

    // The entry of the cell's lists that the combo's chosen item points to; null for none.
    Intf<IConfigItem> AccountTypeItem() const;
    // The one at "AutoCheckUsbKeyLoginIndex" while the USB-key mode chose the certificate, else AccountTypeItem.
    Intf<IConfigItem> SubmissionAccountTypeItem() const;
    String AccountTypeCode() const;  // of AccountTypeItem
    Intf<IConfigItem> SecTypeItem() const;
    // 5 in USB-key mode; 0 for no choice; else the number of the chosen entry.
    TSecType CurrentSecType() const;
    int SecurityMaxLength() const;  // of the entry of type 5 in USB-key mode
    int CertPasswordMinLength() const;
    // The code of the HQ home at cbHQHome's index, empty for none.
    String ChosenHQHomeCode() const;

    // The common set-up, steps in their order, with those of the submission only where `use` asks for them. Answers the
    // prepared process; null without the login library, and then nothing was set.
    Intf<ILoginProcess> SetUp(TSetUpFor use);

private:
    TLoginInputs Inputs(TSetUpFor use) const;

    TExLogin& FLogin;
    TExChoiceControls FControls;
    IExWindow& FWindow;
    Intf<ILoginProcess> FLoginProcess;
};
