// The fixture for conversations with the standard login window and its editions.
#pragma once

#include "forms/ufrmLoginBase.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "runtime/base/uText.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

class StandardWindowTest : public ModuleTest {
protected:
    static constexpr int kTraderOnly = 1 << utTrader;
    static constexpr int kTraderAndMarket = 1 << utTrader | 1 << utHQ;

    // An edition names its own example and window.
    explicit StandardWindowTest(const String& example = "standard", const String& windowName = "frmLoginBase")
        : ModuleTest(example), FWindowName(windowName) {}

    // Calls Login, plays the script at its window, and answers what Login returned.
    TLoginReturn Converse(const TDriver::TAction& script, int userTypes = kTraderOnly) {
        TLoginReturn returned = lrFailed;
        driver.Run([&] { returned = Export(api::Login)(userTypes, &result); },
                   [&] {
                       window = &driver.WaitForForm(FWindowName);
                       script();
                   });
        return returned;
    }

    // The code in the picture, which a test cannot read as a person does.
    String ShownCheckCode() const {
        struct TPeek : TfrmLoginBase {
            static auto Member() { return &TPeek::FCheckCode; }
        };
        const TCheckCode& code = static_cast<TfrmLoginBase*>(window.Get())->*TPeek::Member();
        return host::MemoryCipher()->Decrypt(code.Cipher());
    }

    // The second secret as the window holds it, behind whatever the edit shows.
    String TypedSecurityText() const {
        struct TPeek : TfrmLoginBase {
            static auto Member() { return &TPeek::FSecurityInfo; }
        };
        return (static_cast<TfrmLoginBase*>(window.Get())->*TPeek::Member())->GetText();
    }

    void FillIn(const String& securityText, const String& password = kPassword) {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", password);
        driver.TypeInto("edtSecurity", securityText);
    }

    void LogIn(const String& securityText) {
        FillIn(securityText);
        driver.Click("btnLogin");
        driver.WaitForReturn();
    }

    String TextOf(const String& name) { return driver.Get(name).Text(); }

    TDriver driver;
    TWeak<TForm> window;
    TLoginResult result{};

private:
    String FWindowName;
};
