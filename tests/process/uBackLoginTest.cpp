// The export that logs an account in without a window.
#include <cstring>

#include "host/libs/uCiphers.h"
#include "host/libs/uLoader.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uPrinters.h"

namespace {

using namespace host;

class BackLogin : public ModuleTest {
protected:
    BackLogin() {
        std::memset(&result, 'x', sizeof result);
        FillField(args.FundAccount, kAccountNo);
        FillField(args.Password, kPassword);
    }

    int Run() const { return Export(api::BackLogin)(args); }

    void ExpectRefused() const {
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(RecordBytes(result), String(sizeof result, 'x'));
    }

    TLoginResult result;
    TBackLoginArgs args{.BranchNo = kStockCellId, .Res = &result};
};

TEST_F(BackLogin, ReadsFullFieldsAndFillsTheWholeRecord) {
    const String number(20, '7'), password(20, 'p'), name(200, 'n');
    broker.AddAccount(number, password, {{"client_name", name}, {"client_id", "8"}, {"logon_token", "t"}});
    FillField(args.FundAccount, number);
    FillField(args.Password, password);
    FillField(args.CommPassword, "Comm.456");
    args.BranchNo = 2;
    args.SecType = 0xABCDEF00 | stComm;
    ASSERT_EQ(Run(), 1);

    TLoginResult expected{.InfoKind = likTradeAccount, .BranchNo = "2", .UserType = 1};
    std::memset(expected.Account, '7', sizeof expected.Account);
    std::memset(expected.ClientName, 'n', sizeof expected.ClientName);
    EXPECT_EQ(RecordBytes(result), RecordBytes(expected));
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("second_password"), "Comm.456");
    EXPECT_EQ(broker.Last(reqTradeLogin)["entrust_safety"], "2");
    EXPECT_TRUE(Accounts()->GetCurrentAccount()->IsLoggedIn());
}

TEST_F(BackLogin, AWrongPasswordFailsQuietlyAndLeavesTheAccountCurrent) {
    FillField(args.Password, "WRONG");
    ExpectRefused();
    EXPECT_TRUE(user.Boxes().empty());
    EXPECT_EQ(Accounts()->GetCurrentAccount()->GetLoginAccount(), kAccountNo);
    EXPECT_FALSE(Accounts()->GetCurrentAccount()->IsLoggedIn());
}

TEST_F(BackLogin, TheLastSecurityTypeLogsIn) {
    args.SecType = stNewRSAKey;
    FillField(args.CommPassword, "123456");
    ASSERT_EQ(Run(), 1);
    EXPECT_EQ(broker.Last(reqTokenAuth)["rsakey"], "123456");
    EXPECT_EQ(broker.Last(reqTradeLogin)["entrust_safety"], "8");
}

TEST_F(BackLogin, BadArgumentsStartNoLogin) {
    args.SecType = 10;
    ExpectRefused();
    args.SecType = stNone;
    args.Res = nullptr;
    ExpectRefused();
    EXPECT_EQ(Accounts()->GetCount(), 0);
}

TEST_F(BackLogin, AMissingLibraryStartsNoLogin) {
    for (const char* library : {kCoreObjectLibrary, kSecurityLibrary}) {
        Withhold(library);
        ExpectRefused();
        Withhold(library, false);
    }
    EXPECT_EQ(Accounts()->GetCount(), 0);
}

}  // namespace
