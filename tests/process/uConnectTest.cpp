// Reaching a trading server: the choice of site, retries and fallbacks.
#include "host/libs/uLoader.h"
#include "runtime/base/uText.h"
#include "tests/process/uProcessTest.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::IsEmpty;

// Two sites, one of each network type.
void UseSites(const String& list, const String& prefix) {
    OverrideList(list, R"(<Item name=")" + prefix + R"(1" netType="1"/><Item name=")" + prefix + R"(2" netType="2"/>)");
}

class Connect : public ProcessTest {
protected:
    Connect() {
        UseSites("TradeServers", "T");
        UseSites("GuomiServers", "G");
    }

    // "G1" for a direct attempt, "[T1,T2]" for a speed test.
    String Attempts() const {
        TStringArray attempts;
        TStringArray measured;
        for (const TEvent& event : transcript.Events()) {
            if (event.Subject == "SpeedTest") {
                attempts.push_back("[" + event.Fields["sites"] + "]");
                measured = event.Fields["sites"].Split(",");
            } else if (event.Kind == "connect" && std::erase(measured, event.Subject) == 0) {
                attempts.push_back(event.Subject);
            }
        }
        return Join(attempts, " ");
    }
};

TEST_F(Connect, TriesEveryRetryAndFallbackThenWarnsOnce) {
    const struct {
        const char *ConnectionType, *ServerType, *NetType;
        bool HasZBServers;
        const char* Attempts;
    } cases[] = {
        {"", "0", "2", false, "T1"},
        {"", "", "", false, "[T1,T2]"},
        {"", "1", "2", false, "[T2] [T1,T2]"},
        {"8", "0", "", true, "G1 [Z1,Z2]"},
        {"8", "2", "1", true, "[G1] [G1,G2] [T1] [T1,T2] [Z1] [Z1,Z2]"},
    };
    network.Refuse("*");
    for (const auto& c : cases) {
        Set("ConnectionType", c.ConnectionType);
        Set("ChooseTradeServerType", c.ServerType);
        Set("ChooseTradeNetType", c.NetType);
        if (c.HasZBServers) UseSites("ZBServers", "Z");
        transcript.Clear();
        EXPECT_FALSE(process->Login());
        EXPECT_EQ(Attempts(), c.Attempts);
        EXPECT_EQ(user.Boxes().size(), 1u) << c.Attempts;
        EXPECT_EQ(Calls("NotifyConnectFailed").size(), 1u);
    }
    EXPECT_THAT(broker.Numbers(), IsEmpty());
}

TEST_F(Connect, AFallbackThatAnswersEndsTheSearchQuietly) {
    Set("ConnectionType", "8");
    UseSites("ZBServers", "Z");
    for (const char* site : {"G1", "G2", "T1"}) network.Refuse(site);
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(Attempts(), "[G1,G2] [T1,T2]");
    EXPECT_THAT(user.Boxes(), IsEmpty());
    EXPECT_THAT(Container().Notifications(ncSiteName), ElementsAre("T2" + String(62, '\0')));
}

TEST_F(Connect, TheFastestSiteBringsItsFactsAndUpdateData) {
    network.FastestSite = "T2";
    ASSERT_TRUE(process->Login());
    EXPECT_THAT(Dialled(), ElementsAre("T2"));
    EXPECT_EQ(Held("ClientIP"), "203.0.113.10");
    EXPECT_EQ(LoginValue("ip_port"), "50001");
    EXPECT_EQ(account->GetSiteValue(), 1);
    EXPECT_FALSE(broker.Last(reqVersionInfo));

    Set("ChooseTradeServerType", "1");
    ASSERT_TRUE(process->Login());
    EXPECT_TRUE(broker.Last(reqVersionInfo));
}

TEST_F(Connect, ASingleSiteIsNeverMeasured) {
    OverrideList("TradeServers", R"(<Item name="Only"/>)");
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(Attempts(), "Only");
}

TEST_F(Connect, ACertificateLoginReconnectsWithItsCertificate) {
    UseSecType(stFileCert);
    account->SetCertInfo({.CertFile = "mine.pfx"});
    ASSERT_TRUE(process->Login());
    EXPECT_EQ(Attempts(), "[T1,T2] T1");
    EXPECT_EQ(transcript.Events("connect").back().Fields["certificate"], "mine.pfx");
    EXPECT_EQ(network.OpenCount(), 1);
}

TEST_F(Connect, TheFailHintTakesThePlaceOfTheWarning) {
    Set("ConnectFailHint", "call us");
    network.Refuse("*");
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre("call us"));
    EXPECT_THAT(Calls("NotifyConnectFailed"), IsEmpty());
}

TEST_F(Connect, AReLoginBehindTheCurrentAccountFailsQuietly) {
    PrepareReLogin();
    Accounts()->SetCurrentAccount(NewAccount());
    network.Refuse("*");
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(Connect, AMissingHostObjectFailsTheLoginWithAWarning) {
    Withhold(kSiteMngLibrary);
    EXPECT_FALSE(process->Login());
    Set("ChooseTradeServerType", "0");
    for (const char* object : {"Connection", "Param"}) {
        Inspect(account).Missing = {object};
        EXPECT_FALSE(process->Login());
    }
    EXPECT_EQ(user.Boxes().size(), 3u);
}

TEST_F(Connect, AMissingServerListEndsTheRoadQuietly) {
    Set("NeedGetServerList", "1");
    Container().ServerListAvailable = false;
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(progress.Texts, ElementsAre("正在获取服务器列表..."));
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

}  // namespace
