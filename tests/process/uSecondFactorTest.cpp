// Tokens, SMS codes and the password changes that a login can be obliged to make.

#include "host/libs/uCiphers.h"
#include "tests/process/uProcessTest.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class TokenLogin : public ProcessTest {
protected:
    TokenLogin() {
        process->SetSecType(stRSAKey);
        process->SetSecurityCode("123456");
    }
};

TEST_F(TokenLogin, DriftedTokenIsAskedForAgain) {
    broker.Answers(reqTokenAuth, {{"errno", "-64002"}}).Long("cookie", "c1");
    broker.Answers(reqTokenAuthSession, {{"errno", "0"}}).Long("cookie", "c2");
    user.Types("动态口令同步", "654321");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(broker.Last(reqTokenAuth)["rsakey"], "123456");
    EXPECT_EQ(broker.Last(reqTokenAuthSession)["rsakey"], "654321");
    EXPECT_EQ(broker.Last(reqTokenAuthSession)["cookie"], "c1");
    EXPECT_EQ(account->GetTokenCookie(), "c2");
}

TEST_F(TokenLogin, RefusalsEndTheRoadBeforeTheTradeLogin) {
    for (const char* errorNo : {"-64001", "-64003", "-64007", "-5", ""}) {
        broker.Answers(reqTokenAuth, {{"errno", errorNo}});
        EXPECT_FALSE(process->Login()) << errorNo;
    }
    Set("LoginFailHint", "请联系营业部");
    broker.Answers(reqTokenAuth, {{"errno", "-64003"}});
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(),
                ElementsAre("登录失败!", "您的帐户已被冻结，请联系服务中心!", "登录失败!", "请联系营业部"));
    EXPECT_FALSE(broker.Last(reqTradeLogin));
}

TEST_F(TokenLogin, ExpiredPasswordIsChangedAndTheLoginGoesOnWithTheNewOne) {
    broker.Answers(reqTokenAuth, {{"errno", "-64004"}}).Long("cookie", "c1");
    user.Types("密码修改", "Fresh.456");
    EXPECT_TRUE(process->Login());
    const host::TSentRequest change = broker.Last(reqPasswordChange);
    EXPECT_EQ(change.Decrypted("old_password"), kPassword);
    EXPECT_EQ(change["cookie"], "c1");
    EXPECT_FALSE(change.Fields.Has("password_type"));
    EXPECT_EQ(broker.Last(reqTradeLogin).Decrypted("password"), "Fresh.456");
}

TEST_F(TokenLogin, ExpiringPasswordMayBeKept) {
    broker.Answers(reqTokenAuth, {{"errno", "-64008"}});
    user.Declines("即将过期");
    EXPECT_TRUE(process->Login());
    EXPECT_FALSE(broker.Last(reqPasswordChange));
}

TEST_F(TokenLogin, ChallengeCodeIsFetchedAndSentBack) {
    broker.Answers(reqTokenAuth, {{"errno", "0"}, {"challengecode", "8842"}});
    String code;
    process->GetTokenChallengeCode(code);
    EXPECT_EQ(code, "8842");
    EXPECT_EQ(network.OpenCount(), 0);

    process->SetSecType(stNewRSAKey);
    process->SetChallengeCode(code);
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(broker.Last(reqTokenAuth)["logintype"], "2");
    EXPECT_EQ(broker.Last(reqTokenAuth)["challengecode"], "8842");
}

TEST_F(TokenLogin, SynchronisationSendsTwoValuesUnlessCancelled) {
    process->SyncDynamicPassword("请输入");
    EXPECT_FALSE(broker.Last(reqTokenSync));

    user.Types("动态口令同步", "111111", "222222");
    process->SyncDynamicPassword("请输入");
    const host::TSentRequest sync = broker.Last(reqTokenSync);
    EXPECT_EQ(sync["dyn_pwd1"] + sync["dyn_pwd2"], "111111222222");
    EXPECT_EQ(sync.Decrypted("password"), kPassword);
    EXPECT_TRUE(user.Saw("动态口令同步成功!"));
    EXPECT_EQ(network.OpenCount(), 0);
}

using SmsPassword = ProcessTest;

TEST_F(SmsPassword, LibraryIsAskedOnlyAfterASuccessfulLookup) {
    broker.Answers(reqAccountLookup).Refuses("无此客户");
    process->RequestSmsPassword();
    EXPECT_THAT(transcript.Events("call", "GetSmsPsw"), IsEmpty());
    EXPECT_THAT(user.Boxes(), ElementsAre("无此客户"));

    broker.Answers(reqAccountLookup).Record({{"mobile_telephone", "13800000000"}});
    process->RequestSmsPassword();
    EXPECT_THAT(Seen("call"), Contains("GetSmsPsw"));
    EXPECT_EQ(account->GetMobileTelephone(), "13800000000");
}

TEST_F(SmsPassword, KSModeSignsTheTimeWithTheConfiguredSuffix) {
    Set("loginmode", "KSmode");
    Set("SmsDigestSuffix", "agreed-suffix15");
    process->RequestSmsPassword();
    const host::TSentRequest notice = broker.Last(reqSmsLoginNotice);
    EXPECT_EQ(notice["to_id"], kAccountNo);
    EXPECT_EQ(notice["secu_info"], host::Md5Of(notice["login_time"] + "agreed-suffix15"));
}

struct TChangeCase {
    const char* Field;  // of the answer; "1" forces the change
    bool ReLogin;
};

class ForcedChange : public ProcessTest, public testing::WithParamInterface<TChangeCase> {};

TEST_P(ForcedChange, FailsTheLoginUntilMadeAndThenEveryoneHoldsTheNewPassword) {
    if (GetParam().ReLogin) {
        ASSERT_TRUE(process->Login());
        account->SetLoggedIn(true);
    }
    broker.Answers(reqTradeLogin).Record({{GetParam().Field, "1"}});
    EXPECT_FALSE(process->Login());

    user.Types("修改交易密码", "Fresh.456");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(broker.FindAccount(kAccountNo)->Password, "Fresh.456");
    EXPECT_EQ(host::MemoryCipher()->Decrypt(process->GetPassword()), "Fresh.456");
    EXPECT_EQ(host::MemoryCipher()->Decrypt(account->GetPassword()), "Fresh.456");
    EXPECT_EQ(host::Inspect(account)["TradePassword"], "Fresh.456");
}

INSTANTIATE_TEST_SUITE_P(Answers, ForcedChange,
                         testing::Values(TChangeCase{"initPasswd_flag", false}, TChangeCase{"password_state", false},
                                         TChangeCase{"password_state", true}));

using PasswordChange = ProcessTest;

TEST_F(PasswordChange, RefusedChangeKeepsTheOldPassword) {
    broker.Answers(reqTradeLogin).Record({{"password_state", "1"}});
    broker.Answers(reqPasswordChange).Refuses("密码过于简单");
    user.Types("修改交易密码", "111111");
    EXPECT_FALSE(process->Login());
    EXPECT_TRUE(user.Saw("密码过于简单"));
    EXPECT_EQ(host::MemoryCipher()->Decrypt(process->GetPassword()), kPassword);
}

TEST_F(PasswordChange, NewCommunicationPasswordLiftsTheRestriction) {
    process->SetSecType(stComm);
    process->SetSecurityCode("OldComm1");
    broker.FindAccount(kAccountNo)->CommPassword = "OldComm1";
    broker.Answers(reqTradeLogin)
        .Record({{"safety_restricted_action", "0001"}, {"safety_restricted_info", "a<ETX>b<ETX>c<ETX>请修改"}});
    user.Types("请修改", "NewComm2");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(broker.Last(reqPasswordChange)["password_type"], "3");
    EXPECT_EQ(host::MemoryCipher()->Decrypt(account->GetDynPassword()), "NewComm2");
    EXPECT_EQ(host::Inspect(account)["SafetyRestricted"], "0");
}

}  // namespace
