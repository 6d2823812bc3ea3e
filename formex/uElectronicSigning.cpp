#include "formex/uElectronicSigning.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/core/uSystemConst.h"
#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uOptions.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

using TJson = nlohmann::ordered_json;  // keeps the members in the order in which they were written

constexpr char kNoRightText[] = "尚未开通电子签约权限，登录结束后请前往开通！";
constexpr char kAgreementFaultText[] = "电子签约协议信息有误，无法签署！";
constexpr char kDocumentFaultText[] = "电子签约协议文件有误，无法签署！";
constexpr char kDocumentNameText[] = "电子签约协议文件名无效，无法签署！";
constexpr char kDocumentNotSavedText[] = "电子签约协议文件保存失败，无法签署！";
constexpr int kDocumentKind = 6;
constexpr int kShowDocument = 1;

// Where an agreement field's value comes from.
enum TFieldKind { fkClientField = 0, fkToday = 1, fkText = 2 };

// A real answer nests a few levels. Copying or writing out a value recurses once for each level, so an answer nested
// far deeper than any real one would overflow the stack.
constexpr size_t kDeepestAnswer = 100;

// Counted without recursion, for the same reason.
bool IsDeeperThan(const TJson& json, size_t levels) {
    std::vector<std::pair<const TJson*, size_t>> pending{{&json, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (depth > levels) return true;
        for (const TJson& member : *value)
            if (member.is_structured()) pending.emplace_back(&member, depth + 1);
    }
    return false;
}

// JSON travels as UTF-8, whatever it holds.
String JsonText(const TJson& json) { return String(json.dump(-1, ' ', false, TJson::error_handler_t::replace)); }

// A text that is no JSON, or one nested too deep, is discarded.
TJson ParseJson(const String& gbkText) {
    TJson json = TJson::parse(ToUtf8(gbkText).View(), nullptr, false);
    if (json.is_structured() && IsDeeperThan(json, kDeepestAnswer)) return TJson(TJson::value_t::discarded);
    return json;
}

// A parameter value of the signing service: "page" is the first page of ten; any other kind is an empty object.
String BuildParamData(const String& kind) {
    return JsonText(kind == "page" ? TJson{{"pageNum", 1}, {"pageSize", 10}} : TJson::object());
}

// A part of a file name in the parameter folder. The server's and the host's texts must not lead elsewhere.
bool IsPlainNamePart(const String& part) {
    return !part.Contains("\\") && !part.Contains("/") && !part.Contains(":") && !part.Contains("..");
}

class TSigning {
public:
    TSigning(const Intf<IAccount>& account, const String& modelNo, int mode, HWND owner)
        : FAccount(account), FOptions(OptionsOf(account)), FModelNo(modelNo), FMode(mode), FOwner(owner) {}

    bool Run() {
        if (FModelNo.IsBlank()) return true;  // nothing to sign
        if (FAccount->GetActiveFuncNo() == fnESign) return false;
        if (!SignAgreement()) return false;
        if (!FAccount->CheckESignRight() && HasRecords(FAccount->GetBizData(reqESignRightQuery))) {
            ShowMsg(mkInformation, kNoRightText, FOwner);
            FAccount->OpenFunction(fnESign);
            return false;
        }
        return Sign();
    }

private:
    static bool HasRecords(const Intf<IDataList>& list) { return list && list->HasRecords(); }

    bool Fail(const String& text) const {
        ShowMsg(mkWarning, text, FOwner);
        return false;
    }

    bool SignAgreement() { return QueryAgreement() && (FMode == 0 || PreviewAgreementPdf()); }

    // What every request of the signing service carries.
    TRequest<> Request(int number) const {
        TRequest request(number, Reset::No);
        request.Fields({{"accesstoken", FAccount->GetESignAccessToken()},
                        {"user_id", FAccount->GetESignUserId()},
                        {"agree_model_no", FModelNo}});
        return request;
    }

    // The first record of an accepted answer. Without one the investor is told why, unless the host lacks the request.
    std::optional<TRecord> AnswerOf(TRequest<>& request) const {
        const TAnswer answer = request.Run();
        if (answer.Result == TAnswer::Outcome::Unavailable) return std::nullopt;
        if (answer.Failed()) {
            Fail(answer.ErrorText);
            return std::nullopt;
        }
        if (!answer.First()) {
            Fail(kAgreementFaultText);
            return std::nullopt;
        }
        return answer.First();
    }

    bool QueryAgreement() {
        auto request = Request(reqESignAgreementQuery);
        request.Fields({{"need_type", "pdf"}, {"page", BuildParamData("page")}});
        const auto agreement = AnswerOf(request);
        if (!agreement) return false;
        const auto names = FieldNames((*agreement)["fields"]);
        if (!names) return Fail(kAgreementFaultText);
        FFields = BuildFieldsJson(*names);
        const auto signatures = SignaturesOf((*agreement)["signatures"]);
        if (!signatures) return Fail(kAgreementFaultText);
        FSignatures = *signatures;
        FAgreementName = (*agreement)["agreement_name"];
        return true;
    }

    // The names, in UTF-8, of a JSON array of texts; no text, no names.
    static std::optional<std::vector<std::string>> FieldNames(const String& text) {
        if (text.IsBlank()) return std::vector<std::string>();
        const TJson names = ParseJson(text);
        if (!names.is_array()) return std::nullopt;
        std::vector<std::string> result;
        for (const TJson& name : names) {
            if (!name.is_string()) return std::nullopt;
            result.push_back(name.get<std::string>());
        }
        return result;
    }

    // Each object of the list, with the signing-service user as its first member.
    std::optional<String> SignaturesOf(const String& text) const {
        if (text.IsBlank()) return text;
        const TJson list = ParseJson(text);
        if (!list.is_array()) return std::nullopt;
        String user = FAccount->GetESignSpUserId();
        if (user.IsEmpty()) {
            FAccount->CheckESignRight();
            user = FAccount->GetESignSpUserId();
        }
        TJson signatures = TJson::array();
        for (const TJson& signature : list) {
            if (!signature.is_object()) return std::nullopt;
            TJson owned = {{"userId", std::string(ToUtf8(user).View())}};
            for (const auto& [name, value] : signature.items())
                if (name != "userId") owned[name] = value;
            signatures.push_back(std::move(owned));
        }
        return JsonText(signatures);
    }

    // One text member for each field, in order, valued from the settings and the client's data.
    String BuildFieldsJson(const std::vector<std::string>& names) const {
        const Intf<INVConfigList> kinds = FOptions.List("CXQFielsList");
        FAccount->LoadClientInfo();
        const TRecord client = FirstRecord(FAccount->GetBizData(reqClientInfoQuery));
        TJson fields = TJson::object();
        if (kinds && kinds->GetCount() > 0 && client) {
            for (const std::string& name : names) {
                const Intf<IConfigItem> entry = kinds->Find(FromUtf8(String(name)));
                const String text = entry.Try(&IConfigItem::GetText);
                String value;
                switch (StrToIntDef(entry.Try(&IConfigItem::GetItemValue), fkClientField)) {
                    case fkClientField: value = text.IsBlank() ? String() : client[text.Trimmed()]; break;
                    case fkToday: value = DateToYMD(Today()); break;
                    case fkText: value = text; break;
                    default: continue;
                }
                fields[name] = std::string(ToUtf8(value).View());
            }
        }
        return JsonText(fields);
    }

    bool PreviewAgreementPdf() {
        const String fundAccount = FAccount->GetFundAccount();
        if (!IsPlainNamePart(FModelNo) || !IsPlainNamePart(fundAccount)) return Fail(kDocumentNameText);
        auto request = Request(reqESignPreview);
        request.Fields(
            {{"param_data", FFields}, {"need_type", "pdf"}, {"preview_type", "pdf"}, {"page", BuildParamData("page")}});
        const auto preview = AnswerOf(request);
        if (!preview) return false;

        // A document that cannot be had is never replaced by one left from an earlier signing.
        const auto document = DecodeBase64((*preview)["doc"]);
        if (!document || document->IsEmpty()) return Fail(kDocumentFaultText);
        const String file = Format("%s%s_%s.pdf", SystemConst().ParamPath(), FModelNo, fundAccount);
        if (!WriteFileBytes(file, *document)) return Fail(kDocumentNotSavedText);

        const bool forced = FOptions.IsOn("ForceSign") && Low7(FAccount->GetBusinessKind()) == bkRZRQ;
        const String buttons = forced ? "签署||" : "签署||取消";
        if (FMode != kShowDocument) return true;
        return SettingEntry().DLLShowFXInfo(FAgreementName, file, kDocumentKind, "确认", buttons);
    }

    bool Sign() const {
        auto request = Request(reqESignSign);
        if (!request) return false;
        request.Fields({{"doc_data", FFields},
                        {"abp_num", FModelNo},
                        {"abp_name", ToUtf8(FAgreementName)},
                        {"abp_order_num", ""},
                        {"auth_code", ""},
                        {"serial_type", "1"},
                        {"esp_user_id", FAccount->GetESignSpUserId()},
                        {"signatures", FSignatures}});
        request->SetDocDataUTF8(ToUtf8(FAccount->GetClientName()));
        request->SetDocData(FAccount->GetIdNo());
        const TAnswer answer = request.Run();
        if (answer.Failed()) return Fail(answer.ErrorText);
        return answer.Executed();
    }

    const Intf<IAccount>& FAccount;
    const TOptions FOptions;
    const String FModelNo;
    const int FMode;
    const HWND FOwner;
    String FFields, FSignatures, FAgreementName;
};

}  // namespace

bool RunElectronicSigning(const Intf<IAccount>& account, const String& agreeModelNo, int mode, HWND owner) {
    return TSigning(account, agreeModelNo, mode, owner).Run();
}
