// A login window answers as logged in only when its own login has passed. A broker's layout may give a button the
// modal result of a login: at either window, that button closes the window and logs nobody in.
#include "runtime/base/uFiles.h"
#include "tests/formex/uExWindowTest.h"
#include "tests/forms/uStandardWindowTest.h"

namespace {

void GiveExitTheResultOfALogin(const char* windowEntry) {
    WriteFileBytes(host::ParamFolder() + "GUI.xml",
                   Format(R"(<root><item Name="%s"><Control Name="btnExit"><p K="3" N="ModalResult" V="1"/></Control>)"
                          R"(</item></root>)",
                          windowEntry));
}

void TypeAnAccountAndLeave(TDriver& driver) {
    driver.TypeInto("edtAccount", kAccountNo);
    driver.Click("btnExit");
    driver.WaitForReturn();
}

void ExpectNobodyLoggedIn(TLoginReturn returned) {
    EXPECT_EQ(returned, lrFailed);
    EXPECT_THAT(host::Broker().Numbers(), testing::IsEmpty());
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 0);
}

class StandardWindowResult : public StandardWindowTest {};

TEST_F(StandardWindowResult, AButtonWithTheResultOfALoginLogsNobodyIn) {
    GiveExitTheResultOfALogin("frmloginbase");
    ExpectNobodyLoggedIn(Converse([&] { TypeAnAccountAndLeave(driver); }));
}

class ExWindowResult : public ExWindowTest {};

TEST_F(ExWindowResult, AButtonWithTheResultOfALoginLogsNobodyIn) {
    GiveExitTheResultOfALogin("tfrmloginbaseex");
    ExpectNobodyLoggedIn(Converse([&] { TypeAnAccountAndLeave(driver); }));
    EXPECT_EQ(param.LoggedAccount, String());
}

}  // namespace
