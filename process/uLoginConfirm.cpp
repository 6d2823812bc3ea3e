#include "process/uLoginConfirm.h"

#include "frame/entries/uSecurityEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr char kConfirmedDigestKey[] = "LoginConfirmCRC";
constexpr char kPersonalConfigType[] = "10000";
constexpr char kAgreementType[] = "10001";

bool UserAccepts(TLoginState& state, const String& page) {
    state.ShowProgress("请确认风险协议...");
    return SysAPIsEntry().ProtocolConfirm(page, nullptr, "", "", 0);
}

// A digest that could not be taken matches nothing.
bool IsConfirmed(const String& digest, const String& confirmed, Case rule) {
    return !digest.IsEmpty() && (rule == Case::Ignore ? SameText(digest, confirmed) : digest == confirmed);
}

void SaveConfirmed(TLoginState& state, const String& digest) {
    state.Options().Try(&IAccountParam::SaveParamValue, kConfirmedDigestKey, digest);
}

TRequest<IUserConfigRequest> NewConfigQuery(TLoginState& state, const char* type, const String& localCrc) {
    TRequest<IUserConfigRequest> request(reqUserConfigQuery);
    if (request) {
        request->SetConfigType(type);
        request->SetConfigCrc(localCrc);
        request->SetAccount(state.Account());
    }
    return request;
}

bool ConfirmLocally(TLoginState& state, const String& page) {
    const TOptions options = state.Options();
    const String digest = FileExists(page) ? SecurityEntry().LoadSHA1().Try(&IHash::HashFile, page) : page;
    const bool due =
        !IsConfirmed(digest, options.Text(kConfirmedDigestKey), Case::Sensitive) || options.IsOn("ConfirmEveryLogin");
    if (!due || state.GetSilentMode()) return true;

    if (!UserAccepts(state, page)) return false;
    SaveConfirmed(state, digest);
    return true;
}

bool ConfirmWithServer(TLoginState& state, const String& page) {
    const String crc =
        SecurityEntry().LoadCRC32().Try(FileExists(page) ? &ICRC32::GetFileCRC : &ICRC32::GetStrCRC, page);
    TRequest query = NewConfigQuery(state, kAgreementType, crc);
    if (!query) return true;

    const bool serverKnows = query.Run().Executed() && query->GetResultCode() == 0;
    const String confirmed = serverKnows ? query->GetConfigCrc() : state.Options().Text(kConfirmedDigestKey);
    if (IsConfirmed(crc, confirmed, Case::Ignore)) return true;

    if (!UserAccepts(state, page)) return false;
    if (TRequest<IAgreementRequest> record(reqSaveAgreementConfirm); record) {
        record->SetAgreementType(kAgreementType);
        record->SetAgreementCrc(crc);
        record.For(state.Account()).Run();
        SaveConfirmed(state, crc);
    }
    return true;
}

}  // namespace

bool LoginConfirm(TLoginState& state) {
    const String mode = state.Options().Text("NeedLoginConfirm");
    if (mode != "1" && mode != "2") return true;
    const String page = PageURL(state.Options().TextOr("TraderPTCFile", "TraderPTC"));
    return mode == "1" ? ConfirmLocally(state, page) : ConfirmWithServer(state, page);
}

void UpdatePersonalConfig(TLoginState& state) {
    state.ShowProgress("正在更新个人配置...");
    const TOptions options = state.Options();
    const String localCrc =
        SecurityEntry().LoadCRC32().Try(&ICRC32::GetStrCRC, options.Try(&IAccountParam::GetPersonalConfig));
    TRequest query = NewConfigQuery(state, kPersonalConfigType, localCrc);
    if (!query.Run().Executed()) return;

    const String serverCrc = query->GetConfigCrc();
    if (serverCrc.IsEmpty() || SameText(serverCrc, localCrc)) return;
    options.Try(&IAccountParam::SetPersonalConfig, query->GetConfigContent());
    options.Try(&IAccountParam::SetPersonalConfigCrc, serverCrc);
}
