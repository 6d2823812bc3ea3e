#include "process/uLoginNotices.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

// How the settings library presents a page.
constexpr int kPlainNotice = 0;
constexpr int kRefusalNotice = 1;
constexpr int kRiskDisclosure = 6;

// Each is the name of the long value, and of the key that holds the day on which it was last shown.
constexpr char kGlobalNotice[] = "globalnotices";
constexpr char kBranchNotice[] = "branchnotice";

constexpr char kGlobalNoticeFile[] = "globalnotices.htm";

// The day counts only when the window reports that it was shown.
template <class Show>
void OncePerDay(const TOptions& options, const char* dayKey, Show show) {
    const String today = DateToYMD(Today());
    if (options.Text(dayKey) != today && show()) options.Set(dayKey, today);
}

// The file's name can come from the server, and must stay inside the notices folder.
bool ShowNoticePage(const String& caption, const String& text, const String& fileName, int kind) {
    const auto page = PathInside(SystemConst().ParamPath() + "notices\\", fileName);
    if (text.IsEmpty() || !page) return false;
    SaveTextFile(*page, text);
    return SettingEntry().DLLShowPublicInfo(caption, *page, kind);
}

void ShowDailyNotices(TLoginState& state, const TTradeLoginReply& reply, const char* lineBreak) {
    const auto show = [&](const char* name, const char* titleName, const String& fileName) {
        OncePerDay(state.Options(), name, [&] {
            const String text = reply.LongValue(name).Replaced(kLineBreak, lineBreak);
            return ShowNoticePage(reply.Value(titleName), text, fileName, kPlainNotice);
        });
    };
    show(kGlobalNotice, "globalnotices_title", kGlobalNoticeFile);
    show(kBranchNotice, "branchnotice_title", state.Account()->GetBranchNo() + "notices.htm");
}

void ShowSystemStatusHint(TLoginState& state, const String& status) {
    const String hinted = state.Options().Text("HintSysStatus");
    if (status.IsBlank() || hinted.IsBlank() || !("," + hinted + ",").Contains("," + status + ",")) return;
    const String text = state.Options().TextOr(
        "HintInfoSysStatus", "当前为系统清算时段，您的资金及股份等信息可能不能正确显示，建议您在清算完成后进行查询。");
    state.Inform(text.Replaced("|", kLineBreak));
}

String AgreementCaption(const TOptions& options, const char* fallback) {
    const String caption = options.Text("SecrecyInfoTitle");
    return caption.IsBlank() ? fallback : caption;
}

void ShowPrivacyAgreement(const TOptions& options) {
    const String name = options.Text("SecrecyInfo");
    if (name.IsBlank()) return;
    const String page = options.IsOn("SecrecyInfoOfLocal") ? PageURL(name) : name;
    OncePerDay(options, "SecrecyInfoDate", [&] {
        return SettingEntry().DLLShowPublicInfo(AgreementCaption(options, "岭北证券用户隐私政策协议"), page,
                                                kPlainNotice);
    });
}

// Shown once: the file goes when the user has seen it.
void ShowRiskDisclosureFile(const TOptions& options) {
    const String name = options.Text("RiskInfoFile");
    if (name.IsBlank()) return;
    const String page = PageURL(name);
    if (FileExists(page)
        && SettingEntry().DLLShowPublicInfo(AgreementCaption(options, "风险揭示书"), page, kRiskDisclosure)) {
        DeleteFile(page);
    }
}

}  // namespace

void ShowLoginNotices(TLoginState& state, const TTradeLoginReply& reply) {
    ShowDailyNotices(state, reply, "<br>");
    ShowSystemStatusHint(state, reply.Record["sys_status"]);
    ShowPrivacyAgreement(state.Options());
    ShowRiskDisclosureFile(state.Options());
}

void ShowLinkedLoginNotices(TLoginState& state, const TTradeLoginReply& reply) {
    ShowDailyNotices(state, reply, kLineBreak);
    ShowPrivacyAgreement(state.Options());
}

void ShowRefusalNotice(const TTradeLoginReply& reply) {
    ShowNoticePage(reply.Value("globalnotices_title"), reply.LongValue(kGlobalNotice), kGlobalNoticeFile,
                   kRefusalNotice);
}

void ShowMarginWarning(TLoginState& state, const TTradeLoginReply& reply) {
    const String warning = reply.Record["rq_warn_info"];
    if (warning.IsEmpty() || Low7(state.Account()->GetBusinessKind()) != bkRZRQ) return;
    state.Inform(warning.Replaced("~~", kLineBreak));
}
