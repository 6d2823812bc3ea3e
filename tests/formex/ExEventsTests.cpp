// The small events of the extended window: the links, help and labels, the close button, the version caption, the
// start-up timer and the pages.
#include "tests/formex/uExWindowTest.h"

#include "frame/intf/uLibraryNames.h"
#include "host/libs/uUpdater.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "tests/formex/uCompanionLog.h"
#include "tests/support/uStandInBrowser.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Truly;

namespace {

using ExEvents = ExWindowTest;

// The shell hands the "guide:" links and the help files to a companion program, which logs what it was asked to open.
// The classes go with the test, and help files go back to their own program.
class ExLinks : public ExEvents {
protected:
    ExLinks() {
        const String command = "\"" + PlaceCompanion(kOpener) + "\" \"%1\"";
        TRegistryKey(HKEY_LOCAL_MACHINE, kClasses + "guide", TRegistryKey::Access::Create)
            .WriteString("URL Protocol", "");
        TRegistryKey(HKEY_LOCAL_MACHINE, kClasses + ".chm", TRegistryKey::Access::Create).WriteString("", "guide.file");
        for (const char* kind : {"guide", "guide.file"}) {
            TRegistryKey(HKEY_LOCAL_MACHINE, kClasses + kind + "\\shell\\open\\command", TRegistryKey::Access::Create)
                .WriteString("", command);
        }
    }
    ~ExLinks() override {
        log.EndAll();
        for (const char* kind : {"guide", "guide.file"}) TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kClasses + kind);
        if (kHelpFiles.IsEmpty()) {
            TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kClasses + ".chm");
        } else {
            TRegistryKey(HKEY_LOCAL_MACHINE, kClasses + ".chm", TRegistryKey::Access::Create)
                .WriteString("", kHelpFiles);
        }
    }

    // What the opener was asked to open, in order.
    TStringArray Opened() const {
        TStringArray opened;
        for (const String& line : SplitLines(log.Text()))
            if (line.StartsWith("command ")) opened.push_back(line.After("\" ").Trimmed());
        return opened;
    }

    inline static const String kClasses = "Software\\Classes\\";
    const String kHelpFiles =
        TRegistryKey(HKEY_LOCAL_MACHINE, kClasses + ".chm", TRegistryKey::Access::Read).ReadString("");
    const String kOpener = host::AppFolder() + "Opener\\opener.exe";
    const TCompanionLog log{kOpener};
};

// Each row sets its key before its control is clicked.
TEST_F(ExLinks, HelpAccountOpeningInfoAndPrivacyOpenWhatTheyName) {
    const String guide = host::AppFolder() + "Guide\\使用 指南.chm";
    const String help = host::AppFolder() + "Setting\\help.CHM";
    for (const String& file : {guide, help}) {
        ForceDirectories(ExtractFilePath(file));
        ASSERT_TRUE(WriteFileBytes(file, "help"));
    }
    Set("HelpFile", "Guide\\使用 指南.chm");
    Set("LoginLinkText", "开户指引");
    const struct {
        const char* Control;
        const char* Key;
        const char* Value;
        String Opened;
    } rows[] = {
        {"btnHelp", "LoginHelpURL", "guide://help", "guide://help"},
        {"btnHelp", "LoginHelpURL", "", guide},
        {"btnHelp", "HelpFile", "", help},
        {"btnOpenAcc", "OpenAccountLink", "guide://open", "guide://open"},
        {"lbInfo", "LoginLinkURL", "guide://link", "guide://link"},
        {"lblYSZC", nullptr, nullptr, "guide://privacy"},
    };
    TStringArray expected;
    Converse([&] {
        auto& privacy = driver.Get<TLabel>("lblYSZC");
        privacy.SetHint("guide://privacy");  // as the broker's layout gives it
        privacy.SetVisible(true);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.Opened.CStr());
            if (row.Key) Set(row.Key, row.Value);
            driver.Click(row.Control);
            expected.push_back(QuoteArgument(row.Opened));
            driver.WaitFor("the opener", [&] { return Opened().size() == expected.size(); });
        }
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(Opened(), expected) << log.Text();
}

// The trading hall's labels hand the user to the host's pages, and leave the window as the exit button does: the
// hall's service check is stopped.
TEST_F(ExEvents, HallLabelsCallTheHostAndLeave) {
    ShowHallButton();
    for (const auto& [label, call] :
         {std::pair{"lblHallReg", "OpenHallRegister"}, {"lblHallWJPsw", "OpenHallPasswordReset"}}) {
        SCOPED_TRACE(label);
        transcript.Clear();
        const TLoginReturn returned = Converse(
            [&] {
                driver.Click("btnHall");
                driver.Click(label);
                driver.WaitForReturn();
            },
            1 << utTraderAndHQ | 1 << utHall);
        EXPECT_EQ(returned, lrFailed);
        TStringArray calls;
        for (const String& each : Seen("call"))
            if (each == call || each == "StopServiceCheck") calls.push_back(each);
        EXPECT_THAT(calls, ElementsAre(call, "StopServiceCheck")) << transcript.Text().CStr();
    }
}

// A copy of a program whose version information gives this file version.
void WriteVersionStamp(const String& file, uint32_t versionMS, uint32_t versionLS) {
    ASSERT_TRUE(CopyFileW(Wide(host::AppFolder() + "Companion.exe"), Wide(file), FALSE));
    struct TVersionResource {
        WORD Length = sizeof(TVersionResource);
        WORD ValueLength = sizeof(VS_FIXEDFILEINFO);
        WORD Type = 0;  // binary
        wchar_t Key[16] = L"VS_VERSION_INFO";
        WORD Padding = 0;
        VS_FIXEDFILEINFO Value{};
    } resource;
    static_assert(offsetof(TVersionResource, Value) == 40 && sizeof(TVersionResource) == 92);
    resource.Value = {.dwSignature = VS_FFI_SIGNATURE,
                      .dwStrucVersion = VS_FFI_STRUCVERSION,
                      .dwFileVersionMS = versionMS,
                      .dwFileVersionLS = versionLS,
                      .dwFileOS = VOS_NT_WINDOWS32,
                      .dwFileType = VFT_DLL};
    const HANDLE update = BeginUpdateResourceW(Wide(file), FALSE);
    ASSERT_TRUE(update);
    ASSERT_TRUE(UpdateResourceW(update, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(VS_VERSION_INFO),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &resource, sizeof resource));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

// The caption tells the updater's version with the build number of the stamp file, the low half of its file version
// read unsigned; a missing stamp file leaves the build out, and one without version information the prefix too.
TEST_F(ExEvents, VersionCaptionHasThreeOutcomes) {
    host::Updater().Version = "9.1.2";
    const String stamp = host::AppFolder() + kVersionStampFile;
    const auto caption = [&] {
        String shown;
        Converse([&] {
            shown = driver.Get<TLabel>("lbVersion").Caption();
            driver.Click("btnExit");
            driver.WaitForReturn();
        });
        return shown;
    };
    DeleteFile(stamp);
    EXPECT_EQ(caption(), "版本：9.1.2");

    ASSERT_TRUE(WriteFileBytes(stamp, "MZ, and no version"));
    EXPECT_EQ(caption(), "9.1.2");

    WriteVersionStamp(stamp, 0x00090001, 0x80000001);
    EXPECT_EQ(caption(), "版本：9.1.2.2147483649");
    DeleteFile(stamp);
}

TEST_F(ExEvents, LabelsToggleTheirBoxesAndTheAgreementIsSaved) {
    Converse([&] {
        for (const auto& [label, box] :
             {std::pair{"lbRemAccount", "cbRemberAccount"}, {"lbHideAccount", "cbHideAccount"}}) {
            const bool before = driver.Get<TCheckBox>(box).Checked();
            driver.Click(label);
            EXPECT_NE(driver.Get<TCheckBox>(box).Checked(), before) << label;
        }
        auto& readOK = driver.Get<TCheckBox>("chkReadOK");
        readOK.SetVisible(true);
        driver.Click(readOK);
        EXPECT_TRUE(readOK.Checked());
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(host::NewAccountParam()->GetParamValue("IsReadOK"), "1");
    EXPECT_TRUE(ReadFileBytes(host::ParamFolder() + host::kUserFile).value_or("").Contains("IsReadOK"));
}

TEST_F(ExEvents, CloseButtonLeavesAModalWindowAndOnlyTellsAnOpenOne) {
    EXPECT_EQ(Converse([&] {
                  driver.Click("sbtClose");
                  driver.WaitForReturn();
              }),
              lrFailed);
    EXPECT_TRUE(host::Container().LoginInfos.empty());

    OpenModeless();
    driver.Click("sbtClose");
    ASSERT_EQ(host::Container().LoginInfos.size(), 1u);
    EXPECT_EQ(RecordBytes(host::Container().LoginInfos[0]), RecordBytes(TLoginResult{}));
    EXPECT_TRUE(window->Visible());
    Finish();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// The first window of the process starts the warm-up, unless the host wants market data at once.
TEST_F(ExEvents, AutoHQLogsInForMarketDataWithoutWarmUp) {
    Set("AutoHQ", "2");
    EXPECT_EQ(Converse([&] { driver.WaitForReturn(); }), lrMarketOnly) << transcript.Text().CStr();
    EXPECT_EQ(TLoginInfoKind{result.InfoKind}, likMarketOnly);
    for (const host::TEvent& event : transcript.Events("connect")) EXPECT_NE(event.Subject, "test");
}

TEST_F(ExEvents, UserPageComesToFrontUnlessItFailedAndMayOpenNoWindows) {
    TStandInBrowser browser;
    Set("LoginUIID", "");  // the window's own layout, with the pages
    Set("LoginWebURL", " http://news.example/today ");
    const auto inFront = [&] { return GetTopWindow(driver.Get<TWinControl>("pnlWelcome").Handle()); };
    Converse([&] {
        EXPECT_EQ(driver.Get<TWebBrowser>("wbUser").Address(), "http://news.example/today");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbWelcome").Handle());
        browser.CompletePage("news.example");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbUser").Handle());
        for (const char* script :
             {"window.open=", "window.alert=", "window.showModalDialog=", "window.showModelessDialog="}) {
            EXPECT_THAT(browser.Calls(), Contains(Truly([&](const String& call) { return call.Contains(script); })))
                << script;
        }
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    Converse([&] {
        EXPECT_TRUE(browser.FailPage("news.example"));
        browser.CompletePage("news.example");
        EXPECT_EQ(inFront(), driver.Get<TWinControl>("wbWelcome").Handle());
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

}  // namespace
