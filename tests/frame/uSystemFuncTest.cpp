// The message box and the small helpers that every window shares.
#include "frame/services/uSystemFunc.h"

#include "frame/core/uGlobalFunc.h"
#include "frame/intf/uHostExports.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uExport.h"
#include "host/libs/uParams.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uDateTime.h"
#include "runtime/base/uFiles.h"
#include "tests/frame/uFrameTest.h"

namespace {

using testing::AnyOf;
using testing::ElementsAre;
using SystemFunc = FrameTest;

int systemParamLookUps = 0;

// The parameter library's list of parameter objects, counted, in which the system parameters are looked up.
void WINAPI CountedAccountList(Intf<IAccountParamList>& list) {
    ++systemParamLookUps;
    Resolve(GetModuleHandleW(Wide(kBizContnrLibrary)), api::AccountList)(list);
}
HOST_EXPORT("AccountList", CountedAccountList);

TEST_F(SystemFunc, EachKindOfBoxHasItsCaptionAndFlags) {
    const std::pair<const char*, int> styles[] = {{"提示", 64},  {"警告", 48}, {"确认", 36}, {"确认", 308},
                                                  {"确认", 547}, {"确认", 35}, {"确认", 38}};
    for (uint8_t kind = 0; kind < std::size(styles); ++kind) {
        ShowMsg(TMsgKind{kind}, "text", nullptr, "more.htm", "去||不去");
        const host::TFieldList box = transcript.Events("box").at(kind).Fields;
        EXPECT_EQ(box["caption"], styles[kind].first);
        EXPECT_EQ(box["flags"], IntToStr(styles[kind].second));
        EXPECT_EQ(box["moreInfoFile"], "more.htm");
        EXPECT_EQ(box["buttons"], "去||不去");
    }
    user.Declines("发现新版本");
    EXPECT_EQ(ShowMsgID(mkQuestion, txtUpdateQuestion), IDNO);
}

TEST_F(SystemFunc, SomeBoxesAreNeverShown) {
    EXPECT_EQ(ShowMsg(mkWarning, String(13, ' ')), 0);
    EXPECT_EQ(ShowMsg(mkWarning, String(14, ' ')), IDOK);
    EXPECT_EQ(ShowMsg(TMsgKind{7}, "unknown kind"), -1);
    host::Withhold(kSysAPIsLibrary);
    EXPECT_EQ(ShowMsg(mkQuestion, "no library"), -1);
    EXPECT_THAT(user.Boxes(), ElementsAre(String(14, ' ')));
}

TEST_F(SystemFunc, PagesAreWebAddressesOrLocalFiles) {
    Set("LangSuffix", "_CN");
    const String params = host::ParamFolder();
    const std::pair<const char*, String> cases[] = {
        {"HTTPS://Broker.example/A ", "HTTPS://Broker.example/A"},
        {"Notice", params + "notice_CN.htm"},
        {"http", params + "http_CN.htm"},
        {"D:\\Help\\Intro", "d:\\help\\intro_CN.htm"},
        {"<ExePath>Intro", host::AppFolder().Lower() + "intro_CN.htm"},
        {"丄A", params + "丄a_CN.htm"},  // the second byte of 丄 is "A"
    };
    for (const auto& [name, address] : cases) EXPECT_EQ(PageURL(name), address);
}

// An address from the broker's answer is an argument of the browser: anything but a web page could be an option of it.
TEST_F(SystemFunc, OnlyWebAddressesOpenInTheBrowser) {
    for (const char* address : {"-k", "file:///C:/windows/notepad.exe", "C:\\windows\\notepad.exe", "javascript:x",
                                " http://broker.example/", ""}) {
        EXPECT_FALSE(OpenInBrowser(address)) << address;
    }
}

TEST_F(SystemFunc, TheDefaultKeyPasswordIsASetting) {
    Set("DefaultKeyPassword", "from the setting");
    const TCertInfo info = DefaultCertInfo();
    EXPECT_EQ(info.CAName, "qnca");
    EXPECT_EQ(info.KeyFile, host::AppFolder() + "Cert\\key.pem");
    EXPECT_EQ(info.KeyPassword, "from the setting");
}

// The firm's library, installed beside the host.
class FirmLibrary : public FrameTest {
protected:
    FirmLibrary() {
        WriteFileBytes(host::AppFolder() + kFirmCertLibrary,
                       *ReadFileBytes(host::AppFolder() + "plugins\\" + kFirmCertLibrary));
        Set("DefaultKeyPassword", "from the setting");
    }
};

TEST_F(FirmLibrary, IsAskedWithTheLocalTimeAndFreedAgain) {
    host::Certificates().FirmKeyPassword = "firm";
    const String before = FormatDateTime("YYYYMMDDHHMM", Now());
    EXPECT_EQ(DefaultCertInfo().KeyPassword, "firm");
    const String after = FormatDateTime("YYYYMMDDHHMM", Now());
    const auto calls = transcript.Events("call", "getCertinfo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_THAT(calls[0].Fields["time"], AnyOf(before, after));
    EXPECT_FALSE(GetModuleHandleW(Wide(kFirmCertLibrary)));
}

TEST_F(FirmLibrary, ItsAnswerHoldsWholeAndTheSettingOnlyWithoutOne) {
    const String full = "0123456789abcdefghijklmnopqrstuv";  // all its 32 bytes, with no terminator
    const std::pair<String, const char*> cases[] = {{full, full.CStr()}, {"firm", "firm"}, {"", "from the setting"}};
    for (const auto& [answer, password] : cases) {
        host::Certificates().FirmKeyPassword = answer;
        EXPECT_EQ(DefaultCertInfo().KeyPassword, password) << answer;
    }
}

// The setting is read from the system parameters, which a window reads at the same time.
TEST_F(FirmLibrary, ItsPasswordLeavesTheSystemParametersAlone) {
    Imitate(kParamLibrary);
    systemParamLookUps = 0;
    host::Certificates().FirmKeyPassword = "firm";
    EXPECT_EQ(DefaultCertInfo().KeyPassword, "firm");
    EXPECT_EQ(systemParamLookUps, 0);
    host::Certificates().FirmKeyPassword = "";
    EXPECT_EQ(DefaultCertInfo().KeyPassword, "from the setting");
    EXPECT_EQ(systemParamLookUps, 1);
}

TEST(TextHelpers, SplittingStepsOverWholeCharacters) {
    // The second byte of 東 is "|", and that of 乗 is a backslash.
    const std::pair<int, const char*> fields[] = {{0, ""}, {1, "東京"}, {2, ""}, {3, "c"}, {4, ""}};
    for (const auto& [n, field] : fields) EXPECT_EQ(GetSepField('|', "東京||c", n), field) << n;
    EXPECT_EQ(ExtractFileFolder("C:\\a\\乗客.txt"), "C:\\a\\");
    EXPECT_EQ(ExtractFileFolder("乗客.txt"), ".\\");
}

TEST(TextHelpers, EightDigitsAreADateAndAnyOtherNumberIsOneAlready) {
    const std::pair<const char*, TDateTime> cases[] = {
        {"20240229", 45351}, {"0", -1}, {"123", 123}, {"", 0}, {"soon", 0}, {"10001009", 10001009}};
    for (const auto& [text, date] : cases) EXPECT_EQ(YMDStrToDate(text), date) << text;
    EXPECT_THROW(YMDStrToDate("20230230"), EConvertError);
    EXPECT_EQ(TimeToHHMMSS(45351 + (13 * 3600 + 5 * 60 + 9) / 86400.0), "130509");
}

TEST(TextHelpers, AKindOutsideItsTableHasAnEmptyEntry) {
    EXPECT_EQ(SysKindName(TBusinessKind{0x80 | bkRZRQ}), "RZRQ");
    EXPECT_EQ(SysKindName(TBusinessKind{8}), "");
    EXPECT_EQ(EntrustSafetyOf(stNewRSAKey), 8);
    EXPECT_EQ(EntrustSafetyOf(TSecType{10}), 0);
}

}  // namespace
