// The export that logs an account in without a window.
#include <cstring>

#include "host/libs/uCiphers.h"
#include "host/libs/uDebugLog.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uPrinters.h"
#include "tests/support/uWatchdog.h"

namespace {

using namespace host;

// Much longer than a login takes to fail, even emulated.
constexpr auto kPatience = std::chrono::seconds(30);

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

// A parameter file cut short or left empty, as a write that was cut off leaves it, fails the login at once, as a file
// that does not parse always has; the log names the file and the place.
TEST_F(BackLogin, ADamagedParameterFileFailsAtOnce) {
    const String settings = *ReadFileBytes(ParamFolder() + kSettingsFile);
    const auto cutAfter = [&](const char* last) {
        const String lastBytes = ToUtf8(last);
        return settings.Left(static_cast<int>(settings.View().find(lastBytes.View())) + lastBytes.Length());
    };
    const struct {
        const char* File;
        String Bytes;
        const char* Place;
    } cases[] = {
        {kSettingsFile, cutAfter("<Settings>\n"), "Settings.xml(4,1)"},
        {kSettingsFile, cutAfter("<!-- Example keys"), "Settings.xml(4,20)"},
        {kSettingsFile, cutAfter("value=\"青岚"), "Settings.xml(10,"},
        {kSettingsFile, cutAfter("示例期货营业部\">\n"), "Settings.xml(24,1)"},
        {kUserFile, "", "User.xml(1,1)"},
        {kUserFile, "\xEF\xBB\xBF", "User.xml(1,1)"},
        {kUserFile, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "User.xml(1,39)"},
        {kUserFile, "\xEF\xBB\xBF<", "User.xml(1,2)"},
        {kUserFile, "<User>\r\n", "User.xml(2,1)"},
    };
    TWatchdog watchdog(kPatience);
    for (const auto& [file, bytes, place] : cases) {
        SCOPED_TRACE(place);
        WriteFileBytes(ParamFolder() + kSettingsFile, settings);
        DeleteFileW(Wide(ParamFolder() + kUserFile));
        WriteFileBytes(ParamFolder() + file, bytes);
        DebugLog().Clear();
        watchdog.Start(Format("the background login over the damaged %s %s", file, EncodeHex(bytes)));
        ExpectRefused();
        watchdog.Start({});
        EXPECT_THAT(DebugLog().Text().CStr(), testing::StartsWith("BackLogin"));
        EXPECT_THAT(DebugLog().Text().CStr(), testing::HasSubstr(place));
    }
}

}  // namespace
