// The duties example: one trade login typed into the extended window, after which every duty of the sequence has
// something to do, answered as a user answers each window and box.
#include "formex/uAssureScaleWarning.h"
#include "host/libs/uAccounts.h"
#include "host/libs/uDebugLog.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "runtime/base/uSystem.h"
#include "tests/formex/uExWindowTest.h"

namespace {

constexpr char kScanRecordKey[] = "SOFTWARE\\DutiesScanRecord";

class DutiesExample : public ExWindowTest {
protected:
    DutiesExample() : ExWindowTest("duties") {
        broker.Time = EncodeDate(2030, 1, 2) + 10 / 24.0;
        // The machine names a scanner, and the host's own file names the key of the login record.
        ForceDirectories(ExtractFilePath(scanner));
        CopyFileW(Wide(host::AppFolder() + "Companion.exe"), Wide(scanner), FALSE);
        DeleteFile(ChangeFileExt(scanner, ".log"));
        TRegistryKey(HKEY_LOCAL_MACHINE, kSecurityScanKey, TRegistryKey::Access::Create)
            .WriteString(kSecurityScanValue, scanner);
        WriteFileBytes(scanFile, String("DutiesScanRecord\r\n"));
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kScanRecordKey);
    }
    ~DutiesExample() override {
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kSecurityScanKey);
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kScanRecordKey);
        DeleteFile(scanFile);
    }

    // The scanner keeps a log beside itself that names its window; it runs until that window is closed.
    HWND ScannerWindow() const {
        const String log = FromUtf8(ReadFileBytes(ChangeFileExt(scanner, ".log")).value_or(String()));
        for (const String& line : SplitLines(log))
            if (line.StartsWith("window ")) return reinterpret_cast<HWND>(StrToInt64Def(line.Mid(7), 0));
        return nullptr;
    }
    void EndScanner() {
        driver.WaitFor("the scanner's window", [&] { return ScannerWindow() != nullptr; });
        PostMessageW(ScannerWindow(), WM_CLOSE, 0, 0);
    }

    // Types the login and answers the module's own dialogs as they come; the host's boxes are answered by the rules
    // given here. The warning of the new shares stays open beside the host, and is closed last.
    TLoginReturn LogInAndAnswer() {
        user.Answers("证书即将过期", IDYES);
        user.Answers("尚有埋单未处理", IDYES);
        user.Ticks("担保品比例提醒");
        user.Answers("风险测评将于", IDNO);  // 以后再说
        return Converse([&] {
            driver.Type(kAccountNo);
            driver.Press(VK_TAB);
            driver.Type(kPassword);
            driver.TypeInto("edtSecurity", ShownCheckCode());
            driver.Click("btnLogin");

            (void)driver.WaitForForm("frmIPOSucc");
            Mark("frmIPOSucc");
            TImage& picture = driver.Get<TImage>("Image1");
            driver.Click(picture, {picture.Width() - 20, 20});  // its corner closes it
            (void)driver.WaitForForm("frmIPOApplyInfo");
            Mark("frmIPOApplyInfo");
            EXPECT_EQ(driver.Get("lblCode").Caption(), "缺少金额：4450.00元\r\n中签股票2:新股乙(787002)中签500股");
            driver.Click("Panel2");
            (void)driver.WaitForForm("frmMDInfoDeal");
            Mark("frmMDInfoDeal");
            driver.Click("btnCancel");  // and yes, close with the order left as it is
            driver.WaitForReturn();

            // The login has returned and the warning is still there, beside the host, until its "×" closes it.
            warningLeftOpen = driver.FindForm("frmIPOInfoWarn") != nullptr;
            if (!warningLeftOpen) return;
            driver.Click("Panel4");
            driver.WaitForClose("frmIPOInfoWarn");
        });
    }

    // The module's own dialogs are no events of the host, so the test marks each in the transcript as it shows.
    void Mark(const String& window) { transcript.Record({"window", window}); }

    // The first part that the transcript lacks after the parts before it, or empty when it holds them all in order.
    String MissingInOrder(const TStringArray& parts) const {
        const std::vector<host::TEvent> events = transcript.Events();
        auto next = events.begin();
        for (const String& part : parts) {
            next = std::find_if(next, events.end(),
                                [&](const host::TEvent& event) { return event.Line().Contains(part); });
            if (next == events.end()) return part;
            ++next;
        }
        return {};
    }

    const String scanner = host::AppFolder() + "Scan Tool\\scanner.exe";
    const String scanFile = ChangeFileExt(ModuleFileName(), ".wb");
    bool warningLeftOpen = false;
};

TEST_F(DutiesExample, OneLoginMeetsEveryDutyInTheOrderOfTheSequence) {
    const TLoginReturn returned = LogInAndAnswer();
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_EQ(FieldText(result.ClientName), "张三");
    EXPECT_EQ(FieldText(result.ClientId), "80001234");
    EXPECT_EQ(param.LoggedAccount, kAccountNo);

    EXPECT_EQ(MissingInOrder({
                  "request 1001",
                  "call AutoTradeAttach",
                  "box 证书即将过期,剩余时间20天,是否马上升级?",
                  "call DoCertUpdate",
                  "request 3718",
                  "window frmIPOSucc",
                  "request 2031",
                  "request 2404",
                  "request 3514",
                  "request 3097",
                  "box 金融产品风险变更警示！",
                  "dialog=DLLShowListInfo",
                  "request 3718",
                  "window frmIPOApplyInfo",
                  "window frmMDInfoDeal",
                  "call SetLoginInfo",
                  "request 3080",
                  "caption=客户资料完整性校验结果告知函",
                  "request 8308",
                  "box 维持担保比例低于150%",
                  "box 您的风险测评将于2030-12-31到期",
                  "request 3155",
                  "request 3119",
                  "caption=风险测评结果确认书",
                  "call OpenFunction",
                  "request 3176",
                  "request 3177",
                  "request 3169",
                  "request 3170",
                  "caption=创业板投资风险揭示书",
                  "request 3171",
                  "request 3179",
                  "request 2456",
                  "caption=主板投资风险揭示书",
                  "request 3206",
              }),
              "")
        << transcript.Text().CStr();

    // The scanner was started, so the day of the login is on record.
    EXPECT_EQ(TRegistryKey(HKEY_LOCAL_MACHINE, kScanRecordKey, TRegistryKey::Access::Read).ReadString("QL0001"),
              "20300102");
    EXPECT_TRUE(AssureWarningShownToday(host::Accounts()->GetCurrentAccount()));
    EXPECT_EQ(host::Inspect(host::Accounts()->GetCurrentAccount())["RiskExpiryNoticeOff"], "1");
    const host::TSentRequest signing = broker.Last(reqESignSign);
    EXPECT_EQ(signing["agree_model_no"], "CYB01");
    EXPECT_EQ(signing.Fields["doc_data"],
              ToUtf8(R"({"khxm":"张三","qsrq":")" + FormatDateTime("yyyymmdd", Today()) + R"("})"));
    EXPECT_EQ(transcript.Events("call", "OpenFunction").at(0).Fields["function"], "2123");

    EXPECT_TRUE(warningLeftOpen);
    EndScanner();
}

// An impossible date in the client's data is logged, and the login goes on to the hand-over and every later duty.
TEST_F(DutiesExample, AnImpossibleDateInTheClientsDataIsLoggedAndTheSequenceGoesOn) {
    broker.Answers(reqClientDataCheck).Record({{"field_name", "id_enddate"}, {"field_value", "20301350"}});
    const TLoginReturn returned = LogInAndAnswer();
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_FALSE(user.Saw("客户资料完整性校验结果告知函"));
    EXPECT_TRUE(host::DebugLog().Text().Contains("CheckCorpInfo: 2030-13-50")) << host::DebugLog().Text().CStr();
    EXPECT_EQ(MissingInOrder({"call SetLoginInfo", "request 3080", "request 8308", "request 3155", "request 3176",
                              "request 3206"}),
              "")
        << transcript.Text().CStr();
    EXPECT_TRUE(warningLeftOpen);
    EndScanner();
}

// An agreement whose signatures nest far deeper than any real answer fails its signing with the warning, and the login
// goes on to the hand-over.
TEST_F(DutiesExample, AnAgreementNestedTooDeepFailsItsSigningAlone) {
    constexpr int kLevels = 100'000;
    const String signatures = R"([{"page":)" + String(kLevels, '[') + String(kLevels, ']') + "}]";
    broker.Answers(reqESignAgreementQuery)
        .Record(
            {{"agreement_name", "创业板投资风险揭示书"}, {"fields", R"(["khxm","qsrq"])"}, {"signatures", signatures}});
    const TLoginReturn returned = LogInAndAnswer();
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(FieldText(result.Account), kAccountNo);
    EXPECT_TRUE(user.Saw("电子签约协议信息有误，无法签署！"));
    EXPECT_FALSE(broker.Last(reqESignSign));
    EXPECT_TRUE(warningLeftOpen);
    EndScanner();
}

}  // namespace
