// Where the linked, the stand-alone and the member login differ from the main one.
#include "tests/process/uProcessTest.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;

class LinkedLogin : public ProcessTest {
protected:
    LinkedLogin() {
        teller->SetAccountTypeCode("GYH");
        teller->SetLoginAccount("9001");
        teller->GetLoginValues()->SetValue("op_station", "desk 7");
        Prepare(NewUnlistedAccount(teller));
    }

    const Intf<IAccount> teller = LoggedInAccount();
    String errorText;
};

TEST_F(LinkedLogin, SharesTheTellersConnectionAndValues) {
    process->SetInputContent("6");
    UseSecType(stRSAKey, "123456");
    broker.Answers(reqTradeLogin).Record({{"login_attr_b", "B"}, {"initPasswd_flag", "1"}}).RedirectsTo("备用站");
    ASSERT_TRUE(process->LoginLinkedAccount(errorText));

    EXPECT_THAT(Dialled(), IsEmpty());
    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_EQ(account->GetConnection(), teller->GetConnection());
    EXPECT_EQ(account->GetParam()->GetCellId(), kStockCellId);
    ExpectFields({{"input_content", "1"}, {"dyn_pwd", "123456"}, {"accept_redirect", ""}, {"login_time", ""}},
                 [&](const String& name) { return broker.Last(reqTradeLogin)[name]; });
    ExpectFields({{"l_op_code", "9001"}, {"op_station", "desk 7"}, {"fund_account", kAccountNo}},
                 [&](const String& name) { return LoginValue(name); });
    EXPECT_EQ(DecryptSentPassword(LoginValue("vc_op_password")), kPassword);
    EXPECT_EQ(Held("AccountKey"), ",Stock,ZJ,10001234,RSAKey,B,");
    EXPECT_EQ(Held("TradePassword"), "");
}

TEST_F(LinkedLogin, NamesTheBranchBeforeAnythingElse) {
    ASSERT_TRUE(process->LoginLinkedAccount(errorText));
    EXPECT_THAT(TypedSetters(),
                ElementsAre("branch_no", "input_content", "content_type", "account_content", "password"));
}

TEST_F(LinkedLogin, ConnectsToTheTellersSiteWhenTheLinkIsDown) {
    Inspect(teller).Set("LinkState", "0");
    teller->SetCurrentSite(teller->GetParam()->GetTradeServers()->GetItem(1));
    network.Refuse("*", 1);
    EXPECT_FALSE(process->LoginLinkedAccount(errorText));
    EXPECT_EQ(errorText, kRefusedErrorText);

    ASSERT_TRUE(process->LoginLinkedAccount(errorText));
    EXPECT_THAT(Dialled(), ElementsAre("深圳主站", "深圳主站"));
    EXPECT_EQ(account->GetCurrentSite()->GetSiteName(), "上海主站");
    EXPECT_EQ(LoginValue("op_station"), "desk 7");
}

TEST_F(LinkedLogin, HandsBackARefusalAndLeavesTheConnectionOpen) {
    process->SetPassword(Encrypted("wrong"));
    EXPECT_FALSE(process->LoginLinkedAccount(errorText));
    EXPECT_EQ(errorText, kWrongPasswordText);
    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_TRUE(teller->GetConnection()->IsConnected());
}

TEST_F(LinkedLogin, OnlyTheFirstSubAccountShowsTheNotices) {
    broker.Answers(reqTradeLogin, {{"globalnotices_title", "公告"}}).Long("globalnotices", "text");
    for (const int index : {1, 0}) {
        process->SetLinkedAccountIndex(index);
        ASSERT_TRUE(process->LoginLinkedAccount(errorText));
        EXPECT_EQ(user.Saw("公告"), index == 0);
    }
}

class StandAloneLogin : public ProcessTest {};

TEST_F(StandAloneLogin, UsesTheOpenConnectionAndRunsNoDuty) {
    EXPECT_FALSE(process->SendTradeLogin());
    EXPECT_THAT(user.Boxes(), ElementsAre(kNotConnectedText));

    account->SetConnection(NewOpenConnection());
    broker.Answers(reqTradeLogin).Record({{"login_attr_b", "B"}, {"initPasswd_flag", "1"}}).RedirectsTo("备用站");
    ASSERT_TRUE(process->SendTradeLogin());
    EXPECT_THAT(TypedSetters(),
                ElementsAre("branch_no", "input_content", "content_type", "account_content", "password"));
    EXPECT_EQ(user.Boxes().size(), 1u);
    EXPECT_EQ(Held("AccountKey"), "B");
    EXPECT_EQ(account->GetBizValues()->GetValue("FundAccount"), kAccountNo);

    Set("DKLCLogin", "1");
    ASSERT_TRUE(process->SendTradeLogin());
    EXPECT_EQ(Held("AccountKey"), ",Stock,ZJ,10001234,BZJB");
}

class MemberLogin : public ProcessTest {};

TEST_F(MemberLogin, AuthenticatesAndFetchesTheBoundAccounts) {
    account->GetLoginValues()->SetValue("macadd", "0A1B");
    broker.Answers(reqAuthLogin).Record({{"qn_openid", "open-1"}, {"login_attr_b", "B"}, {"init_date", "20240105"}});
    ASSERT_TRUE(process->AuthLogin());

    EXPECT_THAT(Dialled(), ElementsAre("认证中心"));
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqAuthLogin, reqOpenIdAccounts));
    ExpectFields({{"password", kPassword}, {"mac_addr", "0A1B"}, {"inst_id", "QNITP"}, {"content_type", ""}},
                 [&](const String& name) { return broker.Last(reqAuthLogin)[name]; });
    ExpectFields({{"OpenId", "open-1"},
                  {"AccountKey", ",Stock,ZJ,10001234,B"},
                  {"ServerDate", "20240105"},
                  {"BranchNo", "1"},
                  {"LoggedIn", "1"}},
                 [&](const String& name) { return Held(name); });
    EXPECT_TRUE(IsConnected());
}

TEST_F(MemberLogin, SeveralServersAreMeasured) {
    OverrideList("AuthServers", R"(<Item name="A1"/><Item name="A2"/>)");
    network.FastestSite = "A2";
    EXPECT_TRUE(process->AuthLogin());
    EXPECT_THAT(Dialled(), ElementsAre("A2"));
}

TEST_F(MemberLogin, EachFailureWarnsOnceAndClosesTheConnection) {
    network.Refuse("*", 1);
    broker.Answers(reqAuthLogin).Fails(-5, "timed out");
    broker.Answers(reqAuthLogin).Refuses("unknown member");
    broker.Answers(reqAuthLogin).During([&] { process->CancelLogin(); });
    broker.Answers(reqAuthLogin);
    broker.Answers(reqOpenIdAccounts).Refuses("no bindings");
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_FALSE(process->AuthLogin());
        EXPECT_FALSE(IsConnected());
    }
    EXPECT_THAT(user.Boxes(), ElementsAre(kRefusedErrorText, "timed out", "unknown member", "no bindings"));
}

}  // namespace
