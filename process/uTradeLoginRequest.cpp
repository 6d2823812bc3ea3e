#include "process/uTradeLoginRequest.h"

#include "frame/core/uSystemConst.h"
#include "frame/entries/uBizContnrEntry.h"
#include "frame/entries/uUpdaterEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"

namespace {

constexpr int kUpdateMarkLength = 32;
constexpr int kSecuInfoSourceLength = 32;

// Each operation adds one part of the request.
class TRequestWriter {
public:
    TRequestWriter(TLoginState& state, ITradeLoginRequest& request, TLoginVariant variant, int itemId)
        : FState(state), FAccount(state.Account()), FRequest(request), FVariant(variant), FItemId(itemId) {}

    void InputContent() { FRequest.SetInputContent(FState.GetInputContent()); }
    void BranchNo() { FRequest.SetBranchNo(FAccount->GetBranchNo()); }
    void ContentType() { FRequest.SetContentType(FState.GetContentType()); }
    void AccountContent() { FRequest.SetAccountContent(FState.GetAccountContent()); }

    void EncryptedPassword() { FRequest.SetPassword(EncryptForSending(FromMemoryForm(FState.GetPassword()))); }

    // The authentication server knows nothing of the trading servers' password cipher.
    void MemberCredentials() {
        FRequest.SetPassword(FromMemoryForm(FState.GetPassword()));
        FRequest.SetField("mac_addr", LoginValuesOf(FAccount)["macadd"]);
        FRequest.SetField("inst_id", "QNITP");
    }

    void KeepInputContent() { FAccount->SetInputContent(FState.GetInputContent()); }

    void TellerStation() {
        if (!FState.IsTeller()) return;
        FRequest.SetField("vc_station_address", LoginValuesOf(FAccount)["op_station"]);
        FRequest.SetField("vc_host_name", ComputerName());
        FRequest.SetField("l_action_in", "0");
    }

    void NeedNotices() {
        if (FVariant != lvMain || FItemId == reqTradeLogin) FRequest.SetValue("need_notices", "1");
    }

    void CommPassword() {
        if (FState.GetSecType() == stComm) FRequest.SetSecondPassword(EncryptForSending(FState.GetSecurityCode()));
    }

    void DynamicCode() {
        const TSecType type = FState.GetSecType();
        if (type == stMobileRSAKey) {
            SetValueAndField("dyn_pwd", FState.GetSecurityCode());
        } else if (type == stMobileIdentifyCode && FState.IsKSMode()) {
            FRequest.SetField("phone_num", FState.GetAccountContent());
            FRequest.SetField("sms_code", FState.GetSecurityCode());
        } else if (type == stMobileIdentifyCode) {
            SetValueAndField("mob_ck_code", FState.GetSecurityCode());
        }
    }

    // A linked login has no token check of its own, so every one-time code travels in the request.
    void LinkedDynamicCode() {
        const TSecType type = FState.GetSecType();
        if (type == stRSAKey || type == stMobileRSAKey || type == stMobileIdentifyCode) {
            SetValueAndField("dyn_pwd", FState.GetSecurityCode());
        }
    }

    void EntrustSafety() { SetValueAndField("entrust_safety", IntToStr(FState.GetEntrustSafety())); }

    void MobileCertificate() {
        if (FState.GetSecType() == stMobileCert) FRequest.SetField("cert_cn", FAccount->GetCertCN());
    }

    void ReLogin() {
        if (!FState.IsReLogin()) return;
        FRequest.SetField("cert_cn", FAccount->GetCertCN());
        FRequest.SetField("relogin", "1");
    }

    void OptionalFields() {
        const TFields fields = {{"project_id", FState.GetProjectId()},
                                {"Id_Kind", FAccount->GetIdKind()},
                                {"Id_No", FAccount->GetIdNo()},
                                {"mobiletelephone", FAccount->GetMobileTelephone()},
                                {"system_id", FState.GetSystemId()}};
        for (const auto& [name, value] : fields) {
            if (!value.IsEmpty()) FRequest.SetField(name, value);
        }
    }

    void AcceptRedirect() { FRequest.SetValue("accept_redirect", "1"); }
    void LoginTime() { FRequest.SetField("login_time", TimeToHHMMSS(Now())); }
    void ClientVersion() { LoginValuesOf(FAccount).Set("client_ver", UpdaterEntry().UpdateVer()); }

    void ProgramMark() {
        if (!FileExists(SystemConst().ParamPath() + "Config.txt")) return;
        const String mark = BizContnrIntf().Try(&IBizContnr::GetUpdateMark);
        FRequest.SetField("client_md5", EncryptForSending(mark.Left(kUpdateMarkLength)));
        FRequest.SetField("terminal_type", "03");
    }

    void SecuInfo() {
        const String flag = FState.Options().Text("SecuFlag");
        if (flag.IsEmpty()) return;
        const String loginTime = FRequest.GetField("login_time");
        const String secuInfo = EncryptForSending(MD5Of((loginTime + flag).Left(kSecuInfoSourceLength)));
        FRequest.SetField("secu_info", secuInfo);
        const TNamedValues loginValues = LoginValuesOf(FAccount);
        loginValues.Set("secu_info", secuInfo);
        loginValues.Set("login_time", loginTime);
    }

private:
    void SetValueAndField(const String& name, const String& value) {
        FRequest.SetValue(name, value);
        FRequest.SetField(name, value);
    }

    TLoginState& FState;
    const Intf<IAccount> FAccount;
    ITradeLoginRequest& FRequest;
    const TLoginVariant FVariant;
    const int FItemId;
};

struct TRequestPart {
    void (TRequestWriter::*Write)();
    TLoginVariants Variants;
};

// The logins on a connection that is open already name their branch before their input content.
constexpr TLoginVariants kBranchFirst = lvLinked | lvStandAlone;

constexpr TRequestPart kRequestParts[] = {
    // The typed setters come in the order that the host of each login expects.
    {&TRequestWriter::BranchNo, kBranchFirst},
    {&TRequestWriter::InputContent, kAllLogins},
    {&TRequestWriter::BranchNo, kAllLogins & ~kBranchFirst},
    {&TRequestWriter::ContentType, kAllLogins & ~lvAuth},
    {&TRequestWriter::AccountContent, kAllLogins},
    {&TRequestWriter::EncryptedPassword, kTradeLogins},
    {&TRequestWriter::MemberCredentials, lvAuth},
    {&TRequestWriter::KeepInputContent, lvMain},
    {&TRequestWriter::TellerStation, lvMain},
    {&TRequestWriter::NeedNotices, kTradeLogins},
    {&TRequestWriter::CommPassword, kTradeLogins},
    {&TRequestWriter::DynamicCode, lvMain},
    {&TRequestWriter::LinkedDynamicCode, lvLinked},
    {&TRequestWriter::EntrustSafety, kTradeLogins},
    {&TRequestWriter::MobileCertificate, lvMain | lvLinked},
    {&TRequestWriter::ReLogin, lvMain},
    {&TRequestWriter::OptionalFields, lvMain},
    {&TRequestWriter::AcceptRedirect, lvMain},
    {&TRequestWriter::LoginTime, lvMain},
    {&TRequestWriter::ClientVersion, lvLinked},
    {&TRequestWriter::ProgramMark, lvMain | lvLinked},
    {&TRequestWriter::SecuInfo, lvMain | lvLinked},
};

// A cell may keep the server's reason for a refusal from the user.
constexpr TLoginVariants kUseLoginFailHint = lvMain | lvLinked;

}  // namespace

int GetTradeLoginItemId(TLoginState& state) {
    if (state.GetBusinessKind() == bkFuture) {
        return StrToBoolDef(state.Options().Text("OldFutuLogin"), false) ? reqTradeLogin : reqFuturesLogin;
    }
    if (state.IsTeller()) return reqTellerLogin;
    const bool byPhoneNumber = state.Account()->GetSecType() == stMobileIdentifyCode && state.IsKSMode();
    return byPhoneNumber ? reqFuturesLogin : reqTradeLogin;
}

TLoginExchange SendLoginRequest(TLoginState& state, TLoginVariant variant, int itemId) {
    TRequest<ITradeLoginRequest> request(itemId);
    if (!request || !state.Account()) return {};
    request.For(state.Account());

    TTradeLoginReply reply{.Request = &*request, .ItemId = itemId, .IsNewLogin = !state.IsReLogin()};
    TRequestWriter writer(state, *reply.Request, variant, itemId);
    for (const auto& [write, variants] : kRequestParts) {
        if (variants & variant) (writer.*write)();
    }

    TAnswer answer = request.Run();
    if (answer.Result == TAnswer::Outcome::Refused && (kUseLoginFailHint & variant)) {
        answer.ErrorText = state.Options().TextOr("LoginFailHint", answer.ErrorText);
    }
    reply.List = answer.List;
    reply.Record = answer.First();
    const bool asTyped = variant == lvMain && state.IsTeller();
    reply.AccountText = asTyped ? state.GetAccountContent() : reply.Record[&IStockItem::GetFundAccount];
    return {answer, reply};
}
