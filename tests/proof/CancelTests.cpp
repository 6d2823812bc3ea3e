// A cancel at each wait of a full login, with every step switched on: the login ends, and lets go of what it owes.
// Each case first logs in once to learn its waits, then cancels at each of them in turn.
#include "tests/formex/uExWindowTest.h"
#include "tests/forms/uStandardWindowTest.h"
#include "tests/process/uProcessTest.h"

using testing::IsEmpty;

namespace {

using TRoad = bool (ILoginProcess::*)();

// The steps that a road takes only when asked, each with a request or a connection of its own.
void SwitchEveryStepOn(host::TBroker& broker) {
    for (const char* key : {"NeedGetServerList", "SupportClientRightMana", "NeedUpdateConfig", "LoginCheckService"})
        host::OverrideSetting(key, "1");
    host::OverrideList("ConfigFileUpdate", R"(<Item text="Menu.xml" Path="Params\Menu.xml"/>)");
    broker.Answers(reqConfigFileList)
        .Record({{"file_name", "Menu.xml"}, {"need_update", "1"}, {"update_crc32", host::Crc32Of("new")}});
    broker.Answers(reqConfigFileDownload,
                   {{"filesize", "3"}, {"data_offset", "0"}, {"data", "new"}, {"data_length", "3"}});
}

// Names each wait of a login as it comes (a connection, a speed test, a request by its number), and runs `cancel` at
// the one of index `cancelAt`.
class TWaits {
public:
    TWaits(host::TNetwork& network, host::TTranscript& transcript, std::function<void()> cancel, int cancelAt = -1)
        : FNetwork(network), FTranscript(transcript), FCancel(std::move(cancel)), FCancelAt(cancelAt) {
        FNetwork.Connecting.Hook = [this] { Arrive("connection"); };
        FNetwork.SpeedTesting.Hook = [this] { Arrive("speed test"); };
        FTranscript.OnRecord = [this](const host::TEvent& event) {
            if (event.Kind == "request") Arrive("request " + event.Subject);
        };
    }
    TWaits(const TWaits&) = delete;
    TWaits& operator=(const TWaits&) = delete;
    ~TWaits() {
        FNetwork.Connecting.Hook = FNetwork.SpeedTesting.Hook = nullptr;
        FTranscript.OnRecord = nullptr;
    }

    TStringArray Names;

private:
    void Arrive(const String& name) {
        Names.push_back(name);
        if (static_cast<int>(Names.size()) - 1 == FCancelAt) FCancel();
    }

    host::TNetwork& FNetwork;
    host::TTranscript& FTranscript;
    std::function<void()> FCancel;
    int FCancelAt;
};

// The road of BackLogin and that of a login window, through LoginIntf, by the site's default and by speed test.
struct TRoadCase {
    const char* Name;
    TRoad Road;
    const char* ServerChoice;  // ChooseTradeServerType
};

void PrintTo(const TRoadCase& roadCase, std::ostream* out) { *out << roadCase.Name; }

const TRoadCase kRoads[] = {
    {"InBackgroundToTheDefaultSite", &ILoginProcess::LoginInBackground, "0"},
    {"InBackgroundToTheFastestSite", &ILoginProcess::LoginInBackground, "1"},
    {"AtWindowToTheDefaultSite", &ILoginProcess::Login, "0"},
    {"AtWindowToTheFastestSite", &ILoginProcess::Login, "1"},
};

class RoadCancels : public ProcessTest, public testing::WithParamInterface<TRoadCase> {
protected:
    RoadCancels() {
        SwitchEveryStepOn(broker);
        Set("ChooseTradeServerType", GetParam().ServerChoice);
    }

    // A new account and process for a token login, with nothing handed over yet.
    void Start() {
        Prepare();
        UseSecType(stRSAKey, "123456");
        host::Container().SetCurrentLogin(nullptr);
    }
};

TEST_P(RoadCancels, EachWaitEndsTheRoadWithItsRelease) {
    const TRoad road = GetParam().Road;
    Start();
    TStringArray waits;
    {
        TWaits counted(network, transcript, [] {});
        ASSERT_TRUE(process.Try(road)) << transcript.Text();
        waits = counted.Names;
    }
    account->GetConnection()->Disconnect(0);
    // Every step has had its wait.
    for (const int number :
         {reqTokenAuth, reqConfigFileList, reqConfigFileDownload, reqTradeLogin, reqClientRightsList})
        ASSERT_THAT(waits, testing::Contains("request " + IntToStr(number)));

    for (int at = 0; at < static_cast<int>(waits.size()); ++at) {
        SCOPED_TRACE(waits[at]);
        Start();
        const size_t boxes = user.Boxes().size();
        {
            TWaits counted(
                network, transcript, [&] { process->CancelLogin(); }, at);
            EXPECT_FALSE(process.Try(road));
            ASSERT_GT(counted.Names.size(), size_t(at));
            EXPECT_EQ(counted.Names[at], waits[at]) << "the same road up to the cancel";
        }
        EXPECT_EQ(network.OpenCount(), 0);
        EXPECT_EQ(account->GetCookie(), "");
        EXPECT_FALSE(account->IsLoggedIn());
        EXPECT_EQ(Held("Authenticated"), "");
        EXPECT_FALSE(host::Container().CurrentLogin());
        EXPECT_EQ(user.Boxes().size(), boxes) << testing::PrintToString(user.Boxes());
    }
}

INSTANTIATE_TEST_SUITE_P(, RoadCancels, testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.Name); });

// At a login window the cancel is its exit button, pressed while the login waits.
template <class WindowTest>
class WindowCancels : public WindowTest {
protected:
    WindowCancels() { SwitchEveryStepOn(this->broker); }

    void LogInAndCancelAt(int at, TStringArray& waits, TLoginReturn& returned) {
        TWaits counted(
            this->network, this->transcript, [&] { this->driver.template Get<TButton>("btnExit").Click(); }, at);
        returned = this->Converse([&] {
            this->FillIn(this->ShownCheckCode());
            this->driver.Click("btnLogin");
            this->driver.WaitForReturn();
        });
        waits = counted.Names;
    }

    void CancelAtEachWait() {
        // The first window of a host also warms a connection up, which is no wait of a login.
        this->Converse([&] { this->driver.Press(VK_ESCAPE); });
        TStringArray waits;
        TLoginReturn returned = lrFailed;
        LogInAndCancelAt(-1, waits, returned);
        ASSERT_EQ(returned, lrLoggedIn) << this->transcript.Text();
        // The account logs out again, so that the next logins are not refused as a second one.
        const Intf<IAccount> loggedIn = host::Accounts()->GetCurrentAccount();
        loggedIn->SetLoggedIn(false);
        loggedIn->GetConnection()->Disconnect(0);
        ASSERT_GE(waits.size(), 3u) << testing::PrintToString(waits);
        for (int at = 0; at < static_cast<int>(waits.size()); ++at) {
            SCOPED_TRACE(waits[at]);
            const int accounts = host::Accounts()->GetCount();
            const Intf<IAccount> current = host::Accounts()->GetCurrentAccount();
            host::Container().LoginInfos.clear();
            host::Container().SetCurrentLogin(nullptr);
            TStringArray seen;
            LogInAndCancelAt(at, seen, returned);
            ASSERT_GT(seen.size(), size_t(at));
            EXPECT_EQ(seen[at], waits[at]) << "the same login up to the cancel";
            EXPECT_EQ(returned, lrFailed);
            EXPECT_EQ(this->network.OpenCount(), 0);
            EXPECT_EQ(host::Accounts()->GetCount(), accounts) << "the window frees its account";
            EXPECT_EQ(host::Accounts()->GetCurrentAccount(), current);
            EXPECT_THAT(host::Container().LoginInfos, IsEmpty());
            EXPECT_FALSE(host::Container().CurrentLogin());
        }
    }
};

using StandardWindowCancels = WindowCancels<StandardWindowTest>;
using ExWindowCancels = WindowCancels<ExWindowTest>;

TEST_F(StandardWindowCancels, EachWaitEndsTheLoginAndFreesTheAccount) { CancelAtEachWait(); }
TEST_F(ExWindowCancels, EachWaitEndsTheLoginAndFreesTheAccount) { CancelAtEachWait(); }

}  // namespace
