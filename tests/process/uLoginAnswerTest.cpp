// What a trade login makes of the broker's answer.
#include "runtime/base/uFiles.h"
#include "tests/process/uProcessTest.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;

class LoginAnswer : public ProcessTest {};

TEST_F(LoginAnswer, FillsTheAccount) {
    Set("CertLimitHintFile", "cert.htm");
    UseSecType(stComm, "Comm.456");
    broker.Answers(reqTradeLogin, {{"division", "D1"}})
        .Record({{"asset_type", "1"},
                 {"branch_no", "1001"},
                 {"login_attr_a", "A"},
                 {"login_attr_b", "B"},
                 {"login_attr_e", "E"},
                 {"ctp_flag", "1"},
                 {"all_register_flag", "0"},
                 {"user_reserve_code", "3,18"},
                 {"bangdingflag", "1"},
                 {"init_date", "20240105"},
                 {"server_id", "77"},
                 {"session_no", "S9"},
                 {"id_no", "110101"}});
    account->GetLoginValues()->SetValue("UserCode", "kept");
    ASSERT_TRUE(process->Login());

    ExpectFields({{"FundAccount", kAccountNo},
                  {"ClientId", "80001234"},
                  {"ClientName", "张三"},
                  {"BranchNo", "1001"},
                  {"AccountKey", ",Stock,RZRQ,ZJ,10001234,Comm,B,"},
                  {"LoginAttrA", "A"},
                  {"LoginAttrE", "E"},
                  {"CtpFlag", "1"},
                  {"FundFlag", "0"},
                  {"AllRegistered", "0"},
                  {"NewStockRegistered", "1"},
                  {"OffWhitelist", "1"},
                  {"OrganFlag", "0"},
                  {"ReserveCodeFlag", "1"},
                  {"SafetyRestricted", "1"},
                  {"LimitHintFile", "cert.htm"},
                  {"ServerDate", "20240105"},
                  {"ServerId", "77"},
                  {"IdNo", "110101"},
                  {"TradePassword", kPassword},
                  {"Password", Encrypted(kPassword)},
                  {"DynPassword", Encrypted("Comm.456")},
                  {"Authenticated", "1"}},
                 [&](const String& name) { return Held(name); });
    ExpectFields({{"op_branch_no", "1001"},
                  {"fund_account", kAccountNo},
                  {"client_id", "80001234"},
                  {"SessionNo", "S9"},
                  {"UserCode", "kept"},
                  {"entrust_safety", "2"},
                  {"server_id", "77"},
                  {"logon_session", "example-session"},
                  {"l_op_code", ""}},
                 [&](const String& name) { return LoginValue(name); });
    ExpectFields({{"Branch", "1001"}, {"FundAccount", kAccountNo}, {"division", "D1"}},
                 [&](const String& name) { return account->GetBizValues()->GetValue(name); });
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(LoginAnswer, AnAssessmentBeforeTheBrokersDateIsOutdated) {
    Set("RiskBegindate", "20170701");
    const TFieldList validFlagByBeginDate = {
        {"20170630", "18"}, {"20170701", "0"}, {"2017063", "0"}, {"not a date", "0"}};
    for (const auto& [beginDate, validFlag] : validFlagByBeginDate) {
        Prepare();
        broker.Answers(reqTradeLogin).Record({{"corp_begin_date", beginDate}});
        ASSERT_TRUE(process->Login());
        EXPECT_EQ(account->GetValidFlag(), validFlag) << beginDate;
    }
}

TEST_F(LoginAnswer, ANewCommunicationPasswordLiftsOnlyItsOwnRestriction) {
    Set("CPQLimitHintFile", "cpq.htm");
    Set("CertLimitHintFile", "cert.htm");
    const struct {
        const char* Action;
        const char* BindingFlag;
        const char* Restricted;
        const char* LimitHintFile;
    } cases[] = {
        {"0001", "", "0", ""},         {"0201", "", "0", ""}, {"1001", "", "1", "cpq.htm"},
        {"0101", "", "1", "cert.htm"}, {"0011", "", "1", ""}, {"0001", "1", "1", "cert.htm"},
        {"0001", "3", "1", ""},
    };
    for (const auto& [action, bindingFlag, restricted, limitHintFile] : cases) {
        Prepare();
        UseSecType(stComm, "OldComm1");
        broker.FindAccount(kAccountNo)->CommPassword = "OldComm1";
        broker.Answers(reqTradeLogin)
            .Record({{"safety_restricted_action", action},
                     {"safety_restricted_info", "a<ETX>b<ETX>c<ETX>请修改"},
                     {"bangdingflag", bindingFlag}});
        user.Types("请修改", "NewComm2");
        SCOPED_TRACE(String(action) + ", binding flag " + bindingFlag);
        ASSERT_TRUE(process->Login());
        EXPECT_EQ(broker.FindAccount(kAccountNo)->CommPassword, "NewComm2");
        EXPECT_EQ(Held("SafetyRestricted"), restricted);
        EXPECT_EQ(Held("LimitHintFile"), limitHintFile);
    }
}

TEST_F(LoginAnswer, EachFailureShowsItsBoxUnlessSilent) {
    Set("LoginFailHint", "hint");
    const struct {
        std::function<void(TReply&)> Script;
        TStringArray Boxes;
        TStringArray BoxesInSilentMode;
    } cases[] = {
        {[](TReply& reply) { reply.Fails(-5, "timed out"); }, {"timed out"}, {"timed out"}},
        {[](TReply& reply) { reply.Refuses("frozen"); }, {"hint"}, {}},
        {[](TReply& reply) { reply.Refuses("frozen").WithoutRecords(); }, {"hint"}, {}},
        {[](TReply& reply) { reply.WithoutRecords(); }, {}, {}},
        {[](TReply& reply) { reply.WithoutList(); }, {}, {}},
    };
    const auto boxesOf = [&](bool (ILoginProcess::*road)(), bool silentMode) {
        transcript.Clear();
        process->SetSilentMode(silentMode);
        EXPECT_FALSE(process.Try(road));
        return user.Boxes();
    };
    for (const auto& [script, boxes, boxesInSilentMode] : cases) {
        script(broker.Answers(reqTradeLogin));
        EXPECT_EQ(boxesOf(&ILoginProcess::Login, false), boxes);
        EXPECT_EQ(boxesOf(&ILoginProcess::Login, true), boxesInSilentMode);
        EXPECT_THAT(boxesOf(&ILoginProcess::LoginInBackground, false), IsEmpty());
    }
    EXPECT_EQ(account->GetFundAccount(), "");
}

TEST_F(LoginAnswer, ARefusalShowsItsNotice) {
    broker.Answers(reqTradeLogin, {{"globalnotices_title", "停机公告"}})
        .Refuses("closed")
        .Long("globalnotices", "a\r\nb");
    EXPECT_FALSE(process->Login());
    EXPECT_TRUE(user.Saw("停机公告"));
    EXPECT_EQ(ReadFileBytes(ParamFolder() + "notices\\globalnotices.htm").value(), "a\r\nb");
}

TEST_F(LoginAnswer, AnUnknownMachineIsOfferedRegistrationButStaysOut) {
    broker.Answers(reqTradeLogin).Refuses("register?", "-1008");
    EXPECT_FALSE(process->Login());
    broker.Answers(reqTradeLogin).Fails(-1008, "register?");
    EXPECT_FALSE(process->Login());
    EXPECT_EQ(Calls("StartMachineManagerThread").size(), 2u);

    user.Declines("register?");
    EXPECT_FALSE(process->Login());
    EXPECT_EQ(broker.All(reqPreLogin).size(), 2u);
}

TEST_F(LoginAnswer, AssetPropertyMustSuitTheCell) {
    constexpr int kMarginCellId = 2;
    Set("LoginAssetPropCheck", "1");
    const struct {
        int CellId;
        const char* Property;
        bool Admitted;
    } cases[] = {
        {kStockCellId, "", true}, {kStockCellId, "C", false}, {kMarginCellId, "D", true}, {kMarginCellId, "", false}};
    for (const auto& [cellId, property, admitted] : cases) {
        Prepare(cellId);
        transcript.Clear();
        broker.Answers(reqTradeLogin).Record({{"asset_prop", property}});
        EXPECT_EQ(process->LoginInBackground(), admitted);
        EXPECT_EQ(user.Saw("账号错误或不存在"), !admitted);
    }
}

TEST_F(LoginAnswer, AnAccountCannotLogInTwice) {
    LoggedInAccount();
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre("账号10001234已经登录，不能重复登录！"));
}

TEST_F(LoginAnswer, RedirectLogsInAtTheNewSiteAndTheOuterRoadStaysBusy) {
    Set("LoginCheckService", "1");
    broker.Answers(reqTradeLogin).RedirectsTo("备用站");
    broker.Answers(reqTradeLogin);
    progress.OnText = [&](const String&) { EXPECT_FALSE(process->CheckAccount()); };
    ASSERT_TRUE(process->Login());

    EXPECT_THAT(Dialled(), ElementsAre("上海主站", "备用站"));
    EXPECT_EQ(transcript.Events("connect").back().Fields["port"], "8443");
    EXPECT_EQ(Calls("RunCheck").size(), 2u);  // the inner road's, then the outer one's
    EXPECT_FALSE(broker.Last(reqPreLogin));
}

TEST_F(LoginAnswer, HalfARedirectIsAnOrdinaryAnswer) {
    for (const TFieldList& values : {TFieldList{{"access_redirect", "1"}}, TFieldList{{"errorno", "301"}}}) {
        broker.Answers(reqTradeLogin, values);
        EXPECT_TRUE(process->Login());
    }
    EXPECT_EQ(broker.All(reqTradeLogin).size(), 2u);
}

TEST_F(LoginAnswer, EachLoginFollowsFiveRedirectsAtMost) {
    broker.Answers(reqTradeLogin).RedirectsTo("备用站");
    for (const size_t logins : {1, 2}) {
        EXPECT_FALSE(process->Login());
        EXPECT_EQ(broker.All(reqTradeLogin).size(), 6 * logins);
        EXPECT_EQ(user.Boxes().size(), logins);
        EXPECT_EQ(network.OpenCount(), 0);
    }
}

}  // namespace
