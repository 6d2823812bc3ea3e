// The roads: their steps, what they release and save, and cancelling them.
#include "runtime/base/uText.h"
#include "tests/process/uProcessTest.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;

using TRoad = bool (ILoginProcess::*)();

class Roads : public ProcessTest {
protected:
    Roads() { Container().TrialUsers[kAccountNo] = kPassword; }
};

TEST_F(Roads, EachHasItsStepsAndItsRelease) {
    const String list = "正在获取服务器列表...", connect = "正在连接服务器...", version = "正在校验系统版本...";
    const String files = "正在检查配置文件更新...";
    const struct {
        TRoad Road;
        TStringArray Steps;
        bool StaysConnected;
        bool KeepsCookieOnFailure;
    } cases[] = {
        {&ILoginProcess::Login, {list, connect, files, version, "正在交易登录..."}, true, false},
        {&ILoginProcess::LoginInBackground, {list, connect, files, "正在交易登录..."}, true, false},
        {&ILoginProcess::CheckAccount, {list, connect, version, "正在校验账号..."}, true, false},
        {&ILoginProcess::GetFundAccount, {connect, "正在查询资金账号..."}, true, true},
        {&ILoginProcess::LoginTrialUser, {list, connect, version, "正在校验试用用户..."}, false, false},
        {&ILoginProcess::ConnectAndCheckUpdate, {list, connect, version}, false, false},
    };
    Set("NeedGetServerList", "1");
    for (const auto& [road, steps, staysConnected, keepsCookieOnFailure] : cases) {
        SCOPED_TRACE(testing::PrintToString(steps));
        Prepare();
        progress.Texts.clear();
        account->SetCookie("c");
        EXPECT_TRUE(process.Try(road));
        EXPECT_EQ(progress.Texts, steps);
        EXPECT_EQ(IsConnected(), staysConnected);
        EXPECT_EQ(account->GetCookie(), staysConnected ? "c" : "");

        if (road == &ILoginProcess::ConnectAndCheckUpdate) continue;  // it checks no password
        account->SetCookie("c");
        process->SetPassword(Encrypted("wrong"));
        EXPECT_FALSE(process.Try(road));
        EXPECT_FALSE(IsConnected());
        EXPECT_EQ(account->GetCookie(), keepsCookieOnFailure ? "c" : "");
    }
}

TEST_F(Roads, OnlyTheFirstTradingLoginChecksTheVersion) {
    Accounts()->SetTradeLoggedIn(true);
    ASSERT_TRUE(process->Login());
    EXPECT_THAT(progress.Texts, testing::Not(testing::Contains("正在校验系统版本...")));
}

TEST_F(Roads, WithoutVersionChecksThereIsNothingToConnectFor) {
    Set("IsUpdateCheck", "0");
    EXPECT_TRUE(process->ConnectAndCheckUpdate());
    EXPECT_THAT(Dialled(), IsEmpty());
}

TEST_F(Roads, FundAccountLookupPreparesTheLogin) {
    Prepare(kStockCellId, "80001234");
    account->SetAccountTypeCode("KH");
    process->SetContentType("5");
    ASSERT_TRUE(process->GetFundAccount());
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(broker.Last(reqPreLogin)["input_content"], "6");
    ExpectFields({{"account_content", kAccountNo}, {"input_content", "1"}, {"content_type", "0"}},
                 [&](const String& name) { return broker.Last(reqTradeLogin)[name]; });
}

TEST_F(Roads, TrialLoginTellsTheContainerOnlyTheAccount) {
    ASSERT_TRUE(process->LoginTrialUser());
    TLoginResult expected{.InfoKind = likMarketOnly};
    FillField(expected.Account, kAccountNo);
    EXPECT_THAT(Container().Notifications(ncLoginInfo), ElementsAre(RecordBytes(expected)));
}

TEST_F(Roads, OnlyATokenLoginHandsOverItsConnection) {
    UseSecType(stRSAKey, "123456");
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(Container().CurrentLogin(), account->GetConnection());
    Prepare();
    ASSERT_TRUE(process->Login());
    EXPECT_FALSE(Container().CurrentLogin());
}

TEST_F(Roads, AMobileCertificateFetchesItsRandomCodeFirst) {
    Set("SignCheckCodeLogin", "1");
    UseSecType(stMobileCert);
    broker.Answers(reqPreLogin).Record({{"random_code", "R1"}});
    broker.Answers(reqTradeLogin).During([&] { EXPECT_EQ(Held("RandomCode"), "R1"); });
    EXPECT_TRUE(process->Login());
}

TEST_F(Roads, ACancelDuringAnyWaitEndsTheLoginQuietly) {
    const auto cancel = [&] { process->CancelLogin(); };
    const auto expectQuietFailure = [&] {
        EXPECT_FALSE(process->Login());
        EXPECT_THAT(user.Boxes(), IsEmpty());
        EXPECT_EQ(network.OpenCount(), 0);
    };
    network.SpeedTesting.Hook = cancel;
    expectQuietFailure();

    Set("ChooseTradeServerType", "0");
    network.Connecting.Hook = cancel;
    expectQuietFailure();

    network.Connecting.Hook = nullptr;
    broker.Answers(reqTradeLogin).During(cancel);
    expectQuietFailure();

    // After the answer nothing fails by itself, so the road must look at the flag.
    broker.Answers(reqTradeLogin);
    Set("LoginCheckService", "1");
    progress.OnText = [&](const String&) {
        if (!account->GetFundAccount().IsEmpty()) cancel();
    };
    expectQuietFailure();
    EXPECT_EQ(Held("Authenticated"), "");
    EXPECT_EQ(Calls("CancelLoginWait").size(), 4u);

    progress.OnText = nullptr;
    EXPECT_TRUE(process->Login());
    cancel();
    EXPECT_TRUE(IsConnected());
}

TEST_F(Roads, AnExceptionReleasesTheRoadAndPassesOn) {
    broker.Answers(reqTradeLogin).During([] { throw Exception("broken"); });
    broker.Answers(reqTradeLogin);
    EXPECT_THROW(process->Login(), Exception);
    EXPECT_FALSE(IsConnected());
    EXPECT_TRUE(process->Login());
}

TEST_F(Roads, ARoadOutlivesTheLastReferenceToItsProcess) {
    broker.Answers(reqTradeLogin).During([&] { process = nullptr; });
    EXPECT_TRUE(process->Login());
}

TEST_F(Roads, NoneRunsWithoutAnAccount) {
    Export(api::LoginIntf)(process);
    for (const TRoad road : {&ILoginProcess::Login, &ILoginProcess::CheckAccount, &ILoginProcess::AuthLogin,
                             &ILoginProcess::SendTradeLogin, &ILoginProcess::SendPreLoginRequest}) {
        EXPECT_FALSE(process.Try(road));
    }
}

TEST_F(Roads, AnAccountIsSavedOnlyAsFarAsTheUserWishes) {
    const auto remembered = account->GetParam()->GetSavedAccounts();
    UseSecType(stComm, "Comm.456");
    process->SetHQHome("3");
    ASSERT_TRUE(process->Login());
    const auto last = account->GetParam()->GetLastLoginList()->Find(bkStock);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetAccountTypeCode(), "ZJ");
    EXPECT_EQ(last->GetSecType(), stComm);
    EXPECT_EQ(last->GetHQHome(), "3");
    EXPECT_EQ(last->GetAccount(), "");
    EXPECT_EQ(remembered->GetCount(), 0);

    process->SetRememberAccount(true);
    ASSERT_TRUE(process->Login());
    ASSERT_EQ(remembered->GetCount(), 1);
    EXPECT_EQ(last->GetAccount(), kAccountNo);
    EXPECT_EQ(remembered->GetItem(0)->GetPassword(), "");

    Set("RemPassword", "1");
    ASSERT_TRUE(process->Login());
    ASSERT_EQ(remembered->GetCount(), 1);
    EXPECT_EQ(Decrypted(remembered->GetItem(0)->GetPassword()), kPassword);
    EXPECT_EQ(Decrypted(remembered->GetItem(0)->GetCommPassword()), "Comm.456");
}

TEST_F(Roads, AnAccountCanBeRememberedUnderOneCellOnly) {
    const auto cellsAfterLoginAt = [&](int cellId) {
        Prepare(cellId);
        process->SetRememberAccount(true);
        EXPECT_TRUE(process->Login());
        std::vector<int> cells;
        for (const auto& entry : ItemsOf(account->GetParam()->GetSavedAccounts())) cells.push_back(entry->GetCellId());
        return cells;
    };
    cellsAfterLoginAt(2);
    EXPECT_THAT(cellsAfterLoginAt(3), ElementsAre(2, 3));
    Set("SysSetShowCell", "1");
    EXPECT_THAT(cellsAfterLoginAt(1), ElementsAre(1));
}

}  // namespace
