// Phone binding, the sign check, the environment check, sub-accounts, and the order of all optional steps.

#include "host/libs/uCertificates.h"
#include "host/libs/uDebugLog.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "host/libs/uWeb.h"
#include "tests/process/uProcessTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using PhoneBinding = ProcessTest;

TEST_F(PhoneBinding, OnlyAQuotedZeroCountsAsBound) {
    Set("CheckPhoneBindAddr", "http://bind.example");
    const std::pair<const char*, bool> answers[] = {
        {R"({"error_no":"0"})", true},  {R"({"error_no" : "0"})", true},
        {R"({"error_no":"7"})", false}, {R"({"error_no":5,"other":"0"})", false},
        {R"({"other":"0"})", false},    {"", false},
    };
    for (const auto& [answer, bound] : answers) {
        host::Web().Serves("bind.example", answer);
        EXPECT_EQ(process->Login(), bound) << answer;
    }

    broker.Answers(reqTradeLogin).Record({{"fund_account", "1 2&x=?"}});
    user.Types("手机绑定", "13800000000");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(transcript.Events("call", "HttpRequest").back().Fields["params"],
              "serviceType=zivo_bind_check&zivo_account=1%202%26x%3D%3F");
}

class SignCheck : public ProcessTest {
protected:
    SignCheck() {
        Set("CheckSignType", "1");
        Set("CheckSignAddr", "http://sign.example/sso?p=[param]");
        host::Web().Serves("sign.example", "token-1");
    }
};

TEST_F(SignCheck, EscapesWhatItSignsAndKeepsTheIdentityOutOfTheLog) {
    host::OverrideList("CheckSignIDKind", R"(<Item code="0" value="P01"/>)");
    broker.Answers(reqTradeLogin)
        .Record({{"id_kind", "0"}, {"id_no", "310101<X"}, {"svr_date", "20240301"}, {"svr_time", "093005"}});
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(host::Certificates().SsoRequest.EndsWith(
        "<IDCTYP>P01</IDCTYP><IDCNUM>310101&lt;X</IDCNUM><SVRTIME>20240301093005</SVRTIME>"));
    EXPECT_EQ(transcript.Events("call", "HttpRequest").back().Fields["params"], "p=sso-package");
    EXPECT_EQ(transcript.Events("call", "QN_VerifySSOToken").back().Fields["token"], "token-1");
    EXPECT_TRUE(host::DebugLog().Text().Contains("<IDCNUM>********</IDCNUM>"));
}

TEST_F(SignCheck, FailsTheLoginForABadTokenOrWithoutTheNetworkLibrary) {
    host::Certificates().SsoTokenValid = false;
    host::Certificates().LastError = "令牌无效";
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre("令牌无效"));

    host::Certificates().SsoTokenValid = true;
    host::Withhold(kNetworkLibrary);
    EXPECT_FALSE(process->Login());
    EXPECT_TRUE(user.Saw("验签失败:"));
}

// Its settings are the system's: the same keys in a cell count for nothing.
class WeakEnvironment : public ProcessTest {
protected:
    WeakEnvironment() {
        SetOnly(kSystemCellId, "WeakEnvirHint0", "远程桌面");
        SetOnly(kStockCellId, "WeakEnvirHint0", "营业部的提示");
        SetOnly(kSystemCellId, "WeakEnvirHint1", "远程桌面，程序将退出");
        SetOnly(kStockCellId, "WeakEnvirHint1", "营业部：程序将退出");
        // Exit mode would end the tests themselves, so its warning ends the login instead.
        user.OnBox = [](const host::TDialog& dialog) {
            if (dialog.Text.Contains("退出")) throw Exception("the program would end here");
        };
    }
    ~WeakEnvironment() override { SetEnvironmentVariableW(L"SESSIONNAME", nullptr); }
};

// The virtual-machine probe runs too, and faults unless the tests themselves run in such a guest.
TEST_F(WeakEnvironment, RemoteDesktopGetsItsHintAndTheLoginGoesOn) {
    SetOnly(kSystemCellId, "NeedCheckWeakEnvir", "2");
    SetEnvironmentVariableW(L"SESSIONNAME", L"Console");
    EXPECT_TRUE(process->Login());
    EXPECT_FALSE(user.Saw("远程桌面"));

    SetEnvironmentVariableW(L"SESSIONNAME", L"rdp-tcp#3");
    SetOnly(kStockCellId, "WeakHintOrExit", "1");
    EXPECT_TRUE(process->Login());
    EXPECT_TRUE(user.Saw("远程桌面"));
    EXPECT_FALSE(user.Saw("营业部的提示"));
}

TEST_F(WeakEnvironment, OnlyTheSystemParametersSwitchItOnOrEndTheProgram) {
    SetEnvironmentVariableW(L"SESSIONNAME", L"RDP-Tcp#1");
    SetOnly(kStockCellId, "NeedCheckWeakEnvir", "2");
    EXPECT_TRUE(process->Login());
    EXPECT_THAT(user.Boxes(), IsEmpty());

    SetOnly(kSystemCellId, "NeedCheckWeakEnvir", "2");
    SetOnly(kSystemCellId, "WeakHintOrExit", "1");
    EXPECT_THROW(process->Login(), Exception);
    EXPECT_THAT(user.Boxes(), ElementsAre("远程桌面，程序将退出"));
}

class SubAccounts : public ProcessTest {
protected:
    void LogsInAsTeller() {
        account->SetAccountTypeCode("GYH");
        process->SetInputContent("GYH");
    }

    // The first setter calls that an account saw, and what changed between them.
    static TStringArray FirstSetters(const Intf<IAccount>& account, size_t count) {
        const TStringArray& setters = host::Inspect(account).Setters;
        return {setters.begin(), setters.begin() + std::min(count, setters.size())};
    }
};

TEST_F(SubAccounts, WorkgroupsGoByRoomAndOneFailureStopsNobodyElse) {
    LogsInAsTeller();
    Set("DKLCLogin", "1");
    broker.AddAccount("201", kPassword);
    broker.AddAccount("202", "another password");
    broker.AddAccount("203", kPassword);
    broker.Answers(reqTellerLogin)
        .Record({{"room_name", "A"}, {"l_workgroup_id", "201"}})
        .Record({{"room_name", "A"}, {"l_workgroup_id", "202"}})
        .Record({{"room_name", "B"}, {"l_workgroup_id", "203"}});
    ASSERT_TRUE(process->Login());

    ASSERT_EQ(account->GetAccountGroupCount(), 2);
    const Intf<IAccountGroup> roomA = account->GetAccountGroup(0);
    ASSERT_EQ(roomA->GetCount(), 2);
    EXPECT_TRUE(roomA->GetAccount(0)->IsLoggedIn());
    EXPECT_FALSE(roomA->GetAccount(1)->IsLoggedIn());
    EXPECT_EQ(host::Inspect(roomA->GetAccount(1))["LoginErrorText"], host::kWrongPasswordText);
    EXPECT_TRUE(account->GetAccountGroup(1)->GetAccount(0)->IsLoggedIn());
    EXPECT_TRUE(account->GetConnection()->IsConnected());

    account->SetLoggedIn(true);
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(account->GetAccountGroupCount(), 2);
    EXPECT_THAT(broker.All(reqTradeLogin), SizeIs(6));
    EXPECT_THAT(transcript.Events("call", "SelectSubAccount"), SizeIs(1));
}

TEST_F(SubAccounts, FuturesFlagChoosesTheCell) {
    LogsInAsTeller();
    Set("GYSubAccountPassword", "Sub.789");
    broker.AddAccount("301", "Sub.789");
    broker.AddAccount("302", "Sub.789");
    broker.Answers(reqTellerLogin)
        .Record({{"futures_flag", "1"}, {"l_workgroup_id", "301"}})
        .Record({{"futures_flag", "0"}, {"fund_account", "302"}});
    ASSERT_TRUE(process->Login());

    const Intf<IAccountGroup> group = account->GetAccountGroup(0);
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_EQ(broker.Last(reqFuturesLogin)["account_content"], "301");
    EXPECT_TRUE(group->GetAccount(0)->IsLoggedIn());
    EXPECT_EQ(group->GetAccount(1)->GetParam()->GetCellId(), kStockCellId);
    EXPECT_TRUE(group->GetAccount(1)->IsLoggedIn());
}

TEST_F(SubAccounts, MarginAccountFollowsTheStockLoginOnce) {
    Set("RZRQLoginAttempt", "1");
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(broker.Last(reqTradeLogin)["input_content"], "6");
    EXPECT_EQ(broker.Last(reqTradeLogin)["account_content"], account->GetClientId());
    EXPECT_EQ(host::Accounts()->GetLoggedInCount(), 1);

    ASSERT_TRUE(process->Login());
    EXPECT_THAT(broker.All(reqTradeLogin), SizeIs(3));
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(SubAccounts, ATellerWhosePasswordMustChangeLogsNobodyInWithoutTheChange) {
    LogsInAsTeller();
    Set("IsModifyPassCheck", "1");
    host::OverrideList("PasswordRules", R"(<Item code="2" minLength="6" maxLength="6"/>
                                           <Item code="6" minLength="8" maxLength="12"/>)");
    Set("GYSubAccountPassword", "Sub.789");
    broker.AddAccount("301", "Sub.789");
    broker.Answers(reqTellerLogin).Record({{"password_state", "1"}, {"l_workgroup_id", "301"}});
    EXPECT_FALSE(process->Login());
    EXPECT_EQ(account->GetAccountGroupCount(), 0);
    EXPECT_THAT(broker.All(reqTradeLogin), IsEmpty());
    EXPECT_FALSE(broker.Last(reqPasswordChange));

    user.Types("修改柜员密码", "Fresh.456");
    ASSERT_TRUE(process->Login());
    const std::vector<host::TEvent> dialogs = transcript.Events("box");
    const auto dialog = std::ranges::find_if(
        dialogs, [](const host::TEvent& event) { return event.Fields["caption"] == "修改柜员密码"; });
    ASSERT_NE(dialog, dialogs.end());
    ExpectFields({{"minLength", "8"}, {"maxLength", "12"}, {"check", "0"}},
                 [&](const String& name) { return dialog->Fields[name]; });
    const host::TSentRequest change = broker.Last(reqPasswordChange);
    EXPECT_EQ(change.Values["password_type"], "2");
    EXPECT_EQ(change.Fields["password_type"], "2");
    EXPECT_EQ(change.Decrypted("old_password"), kPassword);
    EXPECT_TRUE(user.Saw("修改交易密码成功!"));
    EXPECT_EQ(Decrypted(account->GetPassword()), "Fresh.456");
    EXPECT_TRUE(account->GetAccountGroup(0)->GetAccount(0)->IsLoggedIn());
}

TEST_F(SubAccounts, NewAccountsArePreparedInTheOrderThatTheHostActsOn) {
    LogsInAsTeller();
    Set("GYSubAccountPassword", "Sub.789");
    broker.AddAccount("301", "Sub.789");
    broker.Answers(reqTellerLogin)
        .Record({{"futures_flag", "1"}, {"l_workgroup_id", "301"}, {"l_login_session", "S1"}});
    ASSERT_TRUE(process->Login());

    const Intf<IAccount> subAccount = account->GetAccountGroup(0)->GetAccount(0);
    ASSERT_TRUE(subAccount->IsLoggedIn());
    EXPECT_EQ(subAccount->GetParam()->GetCellId(), 3);
    EXPECT_THAT(FirstSetters(subAccount, 8),
                ElementsAre("LoginPrepared", "CellId", "FundAccount", "LoginValues", "SubAccount", "AccountTypeCode",
                            "LoginAccount", "SecType"));

    Prepare();
    Set("RZRQLoginAttempt", "1");
    ASSERT_TRUE(process->Login());
    const Intf<IAccount> margin = host::Accounts()->GetAccount(host::Accounts()->GetCount() - 1);
    ASSERT_TRUE(margin->IsLoggedIn());
    EXPECT_THAT(FirstSetters(margin, 6),
                ElementsAre("CellId", "LoginPrepared", "FundAccount", "AccountTypeCode", "LoginAccount", "SecType"));
}

using WholeLogin = ProcessTest;

TEST_F(WholeLogin, RunsEveryOptionalStepInOrder) {
    for (const char* key :
         {"NeedGetServerList", "SupportClientRightMana", "ProcRiskAfterLogin", "IsEntrustSafetyCheck",
          "NeedUpdateConfig", "LoginCheckService", "NeedLoginConfirm", "CheckSignType", "ShowLastInfoType"}) {
        Set(key, "1");
    }
    Set("ChooseTradeServerType", "0");
    Set("NeedCheckWeakEnvir", "2");
    Set("WeakEnvirHint0", "remote");
    Set("MD5HintInfo", "version");
    Set("CheckPhoneBindAddr", "http://bind.example");
    Set("CheckSignAddr", "http://sign.example");
    host::Web().Serves("bind.example", R"({"error_no":"0"})");
    SetEnvironmentVariableW(L"SESSIONNAME", L"RDP-Tcp#1");
    process->SetSecType(stRSAKey);
    process->SetEntrustSafety(EntrustSafetyOf(stFileCert));
    AnswerEveryStep();
    user.Types("修改交易密码", "Fresh.456");
    EXPECT_TRUE(process->Login());
    SetEnvironmentVariableW(L"SESSIONNAME", nullptr);

    String rest = transcript.Text();
    for (const char* step :
         {"call GetServerList", "connect ",      "request 1005",         "request 1039",          "box remote",
          "request 60003",      "request 1001",  "globalnotices.htm",    "box 您上一次登录信息",  "box version",
          "request 3129",       "notify 146",    "box restricted",       "request 3010",          "box ageing",
          "bind.example",       "request 1054",  "request 1104",         "request 1020",          "request 1017",
          "call RunCheck",      "traderptc.htm", "call QN_CreateSSOPkg", "call QN_VerifySSOToken"}) {
        ASSERT_TRUE(rest.Contains(step)) << step << " is missing or out of order in\n" << transcript.Text().CStr();
        rest = rest.After(step);
    }
}

}  // namespace
