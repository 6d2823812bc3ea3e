#include "forms/uRiskDisclosure.h"

#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"

namespace {

constexpr int kRiskPageKind = 6;
constexpr char kNotRecordedText[] =
    "非常抱歉，由于系统故障，您本次的风险提示确认留痕失败，您的交易功能不受影响，待您下次登录时再次进行风险提示确认。";

// Each request goes over the connection of the account that logged in.
struct TDisclosure {
    Intf<IAccount> Account;
    String Product;
    String ClientId;
    String Model = {};
    String ArchiveType = {};
};

bool QueryAgreement(TDisclosure& disclosure) {
    const TRecord agreement = TRequest(reqRiskAgreementQuery)
                                  .For(disclosure.Account)
                                  .Fields({{"prod_code", disclosure.Product}, {"client_id", disclosure.ClientId}})
                                  .Run()
                                  .First();
    disclosure.Model = agreement["agree_model_no"];
    disclosure.ArchiveType = agreement["arch_agree_type"];
    return !disclosure.Model.IsEmpty();
}

String QueryPageText(const TDisclosure& disclosure) {
    TRequest request(reqRiskNoticeQuery);
    request.For(disclosure.Account)
        .Fields({{"agree_model_no", disclosure.Model}, {"notice_kind", "1"}, {"client_id", disclosure.ClientId}});
    String text;
    for (const TRecord& notice : request.Run().Records()) {
        text += notice["notice_content"].Trimmed().Replaced("\r\n", "<br>").Replaced("\\n", "<br>").Trimmed() + "<br>";
    }
    return text;
}

bool UserConfirms(const TOptions& options, const String& pageText, String& answer) {
    const String page = PageURL(options.TextOr("zczfxjss", "zczfxjss"));
    SaveTextFile(page, pageText);
    const String title = options.TextOr("ZCZFXTitle", "场内业务风险揭示书更新事项");
    return SettingEntry().DLLShowFXInfoReturn(answer, title, page, kRiskPageKind, {}, "确认阅读||");
}

void TakeBranchOfClient(const Intf<IAccount>& account) {
    if (account->GetIdKind().IsEmpty()) account->LoadClientInfo();
    const TRecord client = FirstRecord(account->GetBizData(reqClientInfoQuery));
    if (!client) return;
    const TNamedValues values = LoginValuesOf(account);
    values.Set("op_branch_no", client["branch_no"]);
    values.Set("branch_no", client["branch_no"]);
    values.Set("ca_id", client["ca_id"]);
}

bool RecordConfirmation(const TDisclosure& disclosure, const String& clientName, const String& answer) {
    return TRequest(reqRiskDisclosureRecord)
        .For(disclosure.Account)
        .Fields({{"prod_code", disclosure.Product},
                 {"state_content", answer},
                 {"client_name", clientName},
                 {"confirm_date", DateToYMD(Today())},
                 {"confirm_type", "3"},
                 {"client_id", disclosure.ClientId}})
        .Run()
        .Accepted();
}

bool SignAgreement(const TDisclosure& disclosure, const String& answer) {
    return TRequest(reqAgreementSign)
        .For(disclosure.Account)
        .Fields({{"prod_code", disclosure.Product},
                 {"agree_model_no", disclosure.Model},
                 {"arch_storage_id", "0"},
                 {"cert_id", "0"},
                 {"cert_sign", answer},
                 {"arch_agree_type", disclosure.ArchiveType},
                 {"sign_date", DateToYMD(Today())},
                 {"client_id", disclosure.ClientId},
                 {"remark", "Xczd_PC"}})
        .Run()
        .Accepted();
}

}  // namespace

void ConfirmRiskDisclosure(const Intf<IAccount>& account, HWND owner) {
    const TOptions options = OptionsOf(account);
    TDisclosure disclosure{account, options.Text("ZCZLogicType"), LoginValuesOf(account)["UserParam1"]};
    if (disclosure.Product.IsEmpty() || !account->GetRiskDisclosureCheck() || !QueryAgreement(disclosure)) return;
    const String pageText = QueryPageText(disclosure);
    String answer;
    if (pageText.IsEmpty() || !UserConfirms(options, pageText, answer)) return;
    TakeBranchOfClient(account);
    if (!RecordConfirmation(disclosure, account->GetClientName(), answer) || !SignAgreement(disclosure, answer)) {
        ShowMsg(mkWarning, kNotRecordedText, owner);
    }
}
