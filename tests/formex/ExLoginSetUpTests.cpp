// What the extended window hands its login process: the chosen account type, the typed account and the entrust way of
// the chosen security type.
#include "tests/formex/uExWindowTest.h"

namespace {

using ExLoginSetUp = ExWindowTest;

TEST_F(ExLoginSetUp, LoginCarriesTheChosenAccountTypeAndTheEntrustWayOfTheSecurityType) {
    host::OverrideList("SecTypes",
                       R"(<Item code="1" text="验证码" value="9" allowedChars="0123456789" maxLength="4"/>)");
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbAccountType", "客户号");
        LogIn();
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn);
    EXPECT_EQ(broker.Last(reqTradeLogin)["input_content"], "6");
    EXPECT_EQ(broker.Last(reqTradeLogin)["account_content"], kAccountNo);
    const auto account = host::Accounts()->GetCurrentAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->GetAccountTypeCode(), "KH");
    EXPECT_EQ(account->GetSecType(), stCheckCode);
    EXPECT_EQ(account->GetParam()->GetEntrustWays()->ValueOf("op_entrust_way"), "9");
}

}  // namespace
