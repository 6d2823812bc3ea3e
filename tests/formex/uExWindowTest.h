// The fixture for conversations with the extended login window.
#pragma once

#include "formex/ufrmLoginBaseEx.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

class ExWindowTest : public ModuleTest {
protected:
    static constexpr int kTraderOnly = 1 << utTrader;
    static constexpr int kTraderAndMarket = 1 << utTrader | 1 << utHQ;

    explicit ExWindowTest(const String& example = "extended") : ModuleTest(example) {}

    // Calls LoginWithParam with param, plays the script at its window, and answers what the call returned.
    TLoginReturn Converse(const TDriver::TAction& script, int userTypes = kTraderOnly) {
        TLoginReturn returned = lrFailed;
        driver.Run([&] { returned = Export(api::LoginWithParam)(userTypes, &param, &result); },
                   [&] {
                       window = &driver.WaitForForm("frmLoginBaseEx");
                       script();
                   });
        return returned;
    }

    // Opens the window left open for the market-data side; the call returns at once.
    void OpenModeless(int userTypes = kTraderAndMarket) {
        Set("LoginShowHQInitInfo", "1");
        ASSERT_EQ(Export(api::LoginWithParam)(userTypes, &param, &result), lrModeless);
        window = &driver.WaitForForm("frmLoginBaseEx");
    }

    // The registered login-progress message, as the host sends it to the window left open.
    void Send(TLoginProgressCmd command, const String& body = {}) {
        const String payload = RecordBytes(TLoginProgressHeader{command, 0}) + body;
        window->Perform(RegisterWindowMessageW(kLoginProgressMessageName), payload.Length(),
                        reinterpret_cast<LPARAM>(payload.CStr()));
    }

    void Finish() {
        Send(lpcFinished);
        driver.WaitFor("the window to be freed", [&] { return !window; });
    }

    // The window's own parts, which a test reaches as an edition does.
    struct TPeek : TfrmLoginBaseEx {
        static TExLogin& Login(TfrmLoginBaseEx& form) { return form.*(&TPeek::FLogin); }
        static TExSecurity& Security(TfrmLoginBaseEx& form) { return form.*(&TPeek::FSecurity); }
    };
    TfrmLoginBaseEx& Form() const { return static_cast<TfrmLoginBaseEx&>(*window.Get()); }
    TExLogin& Login() const { return TPeek::Login(Form()); }

    // The code in the picture, which a test cannot read as a person does.
    String ShownCheckCode() const {
        return host::MemoryCipher()->Decrypt(TPeek::Security(Form()).CheckCode().Cipher());
    }
    String ShownHallCheckCode() const {
        return host::MemoryCipher()->Decrypt(TPeek::Security(Form()).HallCheckCode().Cipher());
    }

    void FillIn(const String& securityText, const String& password = kPassword) {
        driver.TypeInto("edtAccount", kAccountNo);
        driver.TypeInto("edtPassword", password);
        driver.TypeInto("edtSecurity", securityText);
    }

    // Types the account, the password and the shown code with real keys, and clicks the login button.
    void LogIn(const String& password = kPassword) {
        FillIn(ShownCheckCode(), password);
        driver.Click("btnLogin");
    }

    String TextOf(const String& name) { return driver.Get(name).Text(); }

    // The trading-hall button joins the broker's panel beside the trial button, by the broker's GUI.xml.
    static void ShowHallButton() {
        const String file = host::ParamFolder() + "GUI.xml";
        const String hall = R"(<Control Name="btnHall"><p K="3" N="Visible" V="1"/><p K="1" N="Left" V="515"/>)"
                            R"(<p K="1" N="Top" V="8"/></Control>)";
        WriteFileBytes(file, ReadFileBytes(file).value_or("").Replaced("</item>", hall + "</item>"));
    }

    TDriver driver;
    TWeak<TForm> window;
    TLoginParam param;
    TLoginResult result{};
};
