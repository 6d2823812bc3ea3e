// Usage tracking, as the host's library sees it.
#include "frame/entries/uRIZEzoriEntry.h"
#include "host/libs/uParams.h"
#include "host/libs/uUsageTrack.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/frame/uFrameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UsageTracking : public FrameTest {
protected:
    ~UsageTracking() override {
        DeleteFile(serviceFile);
        DeleteFile(installationFile);
    }

    void Configure() const {
        WriteFileBytes(serviceFile,
                       "[UVT_Operate_URL]\r\nAPIUrl=api.example\r\nIDSite=3\r\nURL=site.example\r\n"
                       "tokenAuth=token\r\nVersion=5.1\r\n");
    }

    // Each call by its short name, or by the name and value that it sets.
    TStringArray Calls() const {
        TStringArray calls;
        for (const host::TEvent& call : transcript.Events("call")) {
            const host::TFieldList& fields = call.Fields;
            calls.push_back(fields.Has("name") ? fields["name"] + "=" + fields["value"] : call.Subject.After("Track_"));
        }
        return calls;
    }

    String StoredUserId() const { return TIniFile(installationFile).ReadString("UVT_Config", "UserID"); }

    const String serviceFile = host::AppFolder() + "RIZEzori.ini";
    const String installationFile = host::AppFolder() + "RAROzodaZuva.ini";
};

TEST_F(UsageTracking, NothingHappensWithoutAnAddress) {
    RIZEzoriEntry().TrackEvent(omClick, "成功登录", true);
    TSingletonList::FreeAllSingletons();
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(FileExists(installationFile));
}

TEST_F(UsageTracking, ATrackerLivesFromTheFirstEventToTheShutdown) {
    Configure();
    RIZEzoriEntry().TrackEvent(omMenu, "成功登录", true);
    RIZEzoriEntry().TrackEvent(TOpenMode{3}, "独立行情", true);
    TSingletonList::FreeAllSingletons();
    const String userId = StoredUserId();
    EXPECT_THAT(
        Calls(),
        ElementsAre("Init", "CreateTracker", "apiUrl=api.example", "idsite=3", "url=site.example", "tokenAuth=***",
                    "userId=" + userId, "客户端版本=5.1", "pageTitle=成功登录", "打开方式=菜单", "DoTrack",
                    "pageTitle=独立行情", "打开方式=", "DoTrack", "DestroyTracker", "Finalize"));
    ASSERT_EQ(userId.Length(), 32);
    for (int i = 0; i < userId.Length(); i += 4) EXPECT_EQ(userId.Mid(i, 2), "00");

    // A second run keeps the id; without a tracker it reports nothing and has nothing to shut down.
    transcript.Clear();
    host::UsageTrack().Tracker = 0;
    RIZEzoriEntry().TrackEvent(omClick, "成功登录", true);
    TSingletonList::FreeAllSingletons();
    EXPECT_THAT(Calls(), testing::Contains("userId=" + userId));
    EXPECT_EQ(Calls().back(), "客户端版本=5.1");
}

TEST_F(UsageTracking, TheProxyIsRenumberedAndCutToItsFields) {
    Configure();
    const std::pair<TProxyKind, int> cases[] = {{pkSocks4, 3},     {pkHttp, 2},        {pkSocks5, 4},
                                                {pkHttpGetBin, 0}, {pkHttpGetText, 0}, {pkSocks4A, 3}};
    for (const auto& [kind, libraryKind] : cases) {
        host::OverrideList(
            "ConnectOptions",
            Format("<Item proxyKind='%d' proxyHost='%s' proxyPort='1080' proxyUser='me' proxyPassword='%s'/>",
                   int{kind}, String(2000, 'h'), String(200, 'p')));
        TSingletonList::FreeAllSingletons();
        RIZEzoriEntry();
        const TTrackProxy proxy = std::exchange(host::UsageTrack().Proxy, std::nullopt).value();
        EXPECT_EQ(int{proxy.Kind}, libraryKind);
        EXPECT_EQ(FieldText(proxy.Host), String(1024, 'h'));
        EXPECT_EQ(int{proxy.Port}, 1080);
        EXPECT_EQ(FieldText(proxy.UserName), "me");
        EXPECT_EQ(FieldText(proxy.Password), String(128, 'p'));
    }
}

}  // namespace
