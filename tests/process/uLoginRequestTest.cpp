// What the broker receives in a trade login.
#include "host/libs/uDebugLog.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "tests/process/uProcessTest.h"

namespace {

using namespace host;
using testing::ElementsAre;

class LoginRequest : public ProcessTest {
protected:
    void ExpectSent(int number, const TFieldList& fields) {
        const TSentRequest sent = broker.Last(number);
        ExpectFields(fields, [&](const String& name) { return sent[name]; });
    }
};

TEST_F(LoginRequest, CarriesTheAccountAndNoOptionalField) {
    ASSERT_TRUE(process->Login());
    ExpectSent(reqTradeLogin,
               {{"input_content", "1"},
                {"content_type", "0"},
                {"account_content", kAccountNo},
                {"branch_no", "1"},
                {"need_notices", "1"},
                {"accept_redirect", "1"}});
    EXPECT_THAT(TypedSetters(),
                ElementsAre("input_content", "branch_no", "content_type", "account_content", "password"));
    const TSentRequest sent = broker.Last(reqTradeLogin);
    EXPECT_EQ(sent.Account, account);
    EXPECT_EQ(sent.Decrypted("password"), kPassword);
    EXPECT_EQ(sent["login_time"].Length(), 6);
    for (const char* name : {"relogin", "project_id", "Id_Kind", "Id_No", "mobiletelephone", "system_id", "client_md5",
                             "terminal_type", "secu_info", "l_action_in"}) {
        EXPECT_FALSE(sent.Has(name)) << name;
    }
}

TEST_F(LoginRequest, EachSecurityTypeSendsItsOwnSecondFactor) {
    const struct {
        TSecType Type;
        const char* EntrustSafety;
        TStringArray Fields;
    } cases[] = {
        {stNone, "0", {}},
        {stCheckCode, "1", {}},
        {stComm, "2", {"second_password"}},
        {stRSAKey, "3", {}},
        {stFileCert, "4", {}},
        {stMobileCert, "5", {"cert_cn"}},
        {stMobileRSAKey, "3", {"dyn_pwd"}},
        {stMobileIdentifyCode, "6", {"mob_ck_code"}},
        {stMachineCode, "7", {}},
        {stNewRSAKey, "8", {}},
    };
    for (const auto& [type, entrustSafety, fields] : cases) {
        SCOPED_TRACE(int{type});
        Prepare();
        Inspect(account).Set("CertCN", "246810");
        UseSecType(type, "246810");
        ASSERT_TRUE(process->Login());

        const TSentRequest sent = broker.Last(reqTradeLogin);
        EXPECT_EQ(sent.Values["entrust_safety"], entrustSafety);
        EXPECT_EQ(sent.Fields["entrust_safety"], entrustSafety);
        TStringArray found;
        for (const String name : {"second_password", "cert_cn", "dyn_pwd", "mob_ck_code", "sms_code"}) {
            if (!sent.Has(name)) continue;
            found.push_back(name);
            EXPECT_EQ(name == "second_password" ? sent.Decrypted(name) : sent[name], "246810");
        }
        EXPECT_EQ(found, fields);
    }
    EXPECT_EQ(broker.All(reqTokenAuth).size(), 2u);
}

TEST_F(LoginRequest, NumberFollowsBusinessKindTellerAndLoginMode) {
    constexpr int kFuturesCellId = 3;
    const struct {
        int CellId;
        const char* InputContent;
        TSecType Type;
        const char *LoginMode, *OldFutuLogin;
        int Number;
    } cases[] = {
        {kFuturesCellId, "GYH", stNone, "", "", reqFuturesLogin},
        {kFuturesCellId, "1", stNone, "", "True", reqTradeLogin},
        {kStockCellId, "1", stNone, "KSmode", "", reqTradeLogin},
        {kStockCellId, "gyh", stMobileIdentifyCode, "KSmode", "", reqTellerLogin},
        {kStockCellId, "1", stMobileIdentifyCode, "KSmode", "", reqFuturesLogin},
    };
    for (const auto& c : cases) {
        Set("loginmode", c.LoginMode);
        Set("OldFutuLogin", c.OldFutuLogin);
        Prepare(c.CellId);
        process->SetInputContent(c.InputContent);
        UseSecType(c.Type, "135790");
        broker.Answers(c.Number).Refuses("stop");
        process->Login();
        EXPECT_EQ(broker.Numbers().back(), c.Number);
        EXPECT_EQ(broker.Last(c.Number).Has("need_notices"), c.Number == reqTradeLogin);
    }
    ExpectSent(reqFuturesLogin, {{"phone_num", kAccountNo}, {"sms_code", "135790"}, {"mob_ck_code", ""}});
}

TEST_F(LoginRequest, TellerNamesTheStationAndKeepsTheOperatorValues) {
    PrepareTeller("9001");
    account->GetLoginValues()->SetValue("op_station", "desk 7");
    broker.Answers(reqTellerLogin).Record({{"fund_account", "other"}});
    ASSERT_TRUE(process->Login());

    ExpectSent(reqTellerLogin,
               {{"vc_station_address", "desk 7"}, {"vc_host_name", ComputerName()}, {"l_action_in", "0"}});
    EXPECT_EQ(account->GetFundAccount(), "9001");
    EXPECT_EQ(account->GetClientName(), "柜员号");
    EXPECT_EQ(Held("AccountKey"), ",Stock,GYH,9001,,");
    EXPECT_EQ(LoginValue("l_op_code"), "9001");
    EXPECT_EQ(DecryptSentPassword(LoginValue("vc_op_password")), kPassword);
}

TEST_F(LoginRequest, ReLoginSendsTheAccountsOwnValues) {
    PrepareReLogin();
    account->SetSecType(stComm);
    account->SetDynPassword(Encrypted("Comm.456"));
    process->SetContentType("9");
    process->SetSecurityCode("typed");
    process->SetRememberAccount(true);
    ASSERT_TRUE(process->Login());

    ExpectSent(reqTradeLogin, {{"relogin", "1"}, {"content_type", "0"}, {"entrust_safety", "2"}});
    EXPECT_TRUE(broker.Last(reqTradeLogin).Has("cert_cn"));
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("second_password"), "Comm.456");
    EXPECT_FALSE(process->GetRememberAccount());
    EXPECT_EQ(Held("AccountKey"), "");
    EXPECT_EQ(Held("LogonToken"), "example-token");
    EXPECT_EQ(Calls("NotifyAccountLogin").size(), 1u);
    EXPECT_EQ(Calls("NotifyReLogin").size(), 1u);
    EXPECT_TRUE(Calls("SetCurrentLogin").empty());
}

TEST_F(LoginRequest, ReLoginDropsAMobileCertificateAndSurvivesAnUnknownType) {
    const struct {
        int Type;
        const char *Setting, *EntrustSafety;
    } cases[] = {{stMobileCert, "", "0"}, {stMobileCert, "1", "5"}, {100, "", "0"}};
    for (const auto& [type, setting, entrustSafety] : cases) {
        Set("MobileCertReLoginType", setting);
        PrepareReLogin();
        account->SetSecType(static_cast<TSecType>(type));
        ASSERT_TRUE(process->Login());
        EXPECT_EQ(broker.Last(reqTradeLogin)["entrust_safety"], entrustSafety) << type;
    }
}

TEST_F(LoginRequest, OptionalFieldsAndDigestsTravelWhenTheyHaveASource) {
    Set("SecuFlag", "abcdefghijklmnopqrstuvwxyz-cut off");
    ASSERT_TRUE(WriteFileBytes(ParamFolder() + "Config.txt", "x"));
    Container().UpdateMark = String(40, 'M');
    process->SetProjectId("P7");
    process->SetSystemId("S3");
    account->SetIdKind("0");
    account->SetIdNo("110101");
    account->SetMobileTelephone("139");
    ASSERT_TRUE(process->Login());

    ExpectSent(reqTradeLogin,
               {{"project_id", "P7"},
                {"system_id", "S3"},
                {"Id_Kind", "0"},
                {"Id_No", "110101"},
                {"mobiletelephone", "139"},
                {"terminal_type", "03"}});
    const TSentRequest sent = broker.Last(reqTradeLogin);
    const String digest = Md5Of(sent["login_time"] + "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(sent.Decrypted("client_md5"), String(32, 'M'));
    EXPECT_EQ(sent.Decrypted("secu_info"), digest);
    EXPECT_EQ(DecryptSentPassword(LoginValue("secu_info")), digest);
    EXPECT_EQ(LoginValue("fund_account"), "0");
    EXPECT_EQ(LoginValue("project_id"), "P7");
}

TEST_F(LoginRequest, NoPlainSecretReachesTheBrokerTheLogOrTheDisk) {
    Set("RemPassword", "1");
    process->SetRememberAccount(true);
    UseSecType(stComm, "Comm.456");
    ASSERT_TRUE(process->Login());

    const String saved = ReadFileBytes(ParamFolder() + kUserFile).value();
    ASSERT_TRUE(saved.Contains(kAccountNo));
    String everything = saved + transcript.Text() + DebugLog().Text();
    const TSentRequest sent = broker.Last(reqTradeLogin);
    for (const TFieldList& part : {sent.Typed, sent.Fields, sent.Values, sent.LongValues}) {
        for (const auto& field : part) everything += field.second;
    }
    EXPECT_FALSE(everything.Contains(kPassword));
    EXPECT_FALSE(everything.Contains("Comm.456"));
}

}  // namespace
