#include "process/uAccountUpdate.h"

#include "frame/entries/uDebugEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uSecrets.h"
#include "frame/services/uSystemFunc.h"
#include "process/uAccountKey.h"
#include "process/uSafetyRestrictions.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"

namespace {

constexpr int kDateLength = 8;
constexpr char kAssessmentOutdated[] = "18";  // a valid flag

enum class When { Always, NotEmpty };

// A text of the answer record, by field name or by typed getter.
class TSource {
public:
    TSource() = default;
    TSource(const char* field) : FField(field) {}
    TSource(TRecord::TGetter getter) : FGetter(getter) {}

    String In(const TRecord& record) const { return FGetter ? record[FGetter] : record[FField]; }

private:
    const char* FField = nullptr;
    TRecord::TGetter FGetter = nullptr;
};

struct TLoginValueRule {
    TLoginVariants Variants;
    const char* Name;
    TRecord::TGetter Getter;
    When Condition;
};

constexpr TLoginValueRule kRecordLoginValues[] = {
    {kAllLogins, "client_id", &IStockItem::GetClientId, When::Always},
    {lvStandAlone, "UserCode", &IStockItem::GetUserCode, When::Always},
    {lvMain | lvLinked | lvAuth, "UserCode", &IStockItem::GetUserCode, When::NotEmpty},
    {kAllLogins, "SessionNo", &IStockItem::GetSessionNo, When::NotEmpty},
    {kTradeLogins, "KHBranch", &IStockItem::GetKHBranch, When::NotEmpty},
    {kTradeLogins, "UserParam1", &IStockItem::GetUserParam1, When::NotEmpty},
    {kTradeLogins, "UserParam2", &IStockItem::GetUserParam2, When::NotEmpty},
    {kTradeLogins, "UserParam3", &IStockItem::GetUserParam3, When::NotEmpty},
};

constexpr TLoginVariants kKeepLogonSession = lvMain | lvLinked;

bool IsEmptyOrOn(const String& flag) { return flag.IsEmpty() || flag == "1"; }

}  // namespace

// One row of a table: a text of the record for a setter of the account, or an operation of its own.
struct TAccountUpdate::TRule {
    using TSetter = void (IAccount::*)(const String&);
    using TOperation = void (TAccountUpdate::*)() const;

    TRule(TLoginVariants variants, TSetter setter, TSource source, When condition = When::Always)
        : Variants(variants), Setter(setter), Source(source), Condition(condition) {}
    TRule(TLoginVariants variants, TOperation operation) : Variants(variants), Operation(operation) {}

    TLoginVariants Variants;
    TOperation Operation = nullptr;
    TSetter Setter = nullptr;
    TSource Source;
    When Condition = When::Always;
};

void TAccountUpdate::Apply(std::initializer_list<TRule> rules) const {
    for (const TRule& rule : rules) {
        if (!(rule.Variants & FVariant)) continue;
        if (rule.Operation) {
            (this->*rule.Operation)();
        } else if (const String text = rule.Source.In(FRecord); rule.Condition == When::Always || !text.IsEmpty()) {
            FAccount.Try(rule.Setter, text);
        }
    }
}

void TAccountUpdate::CopyFlags() const {
    FAccount->SetCtpFlag(FRecord["ctp_flag"] == "1");
    FAccount->SetFundFlag(FRecord["fund_flag"] == "1");
    FAccount->SetAllRegistered(IsEmptyOrOn(FRecord["all_register_flag"]));
    FAccount->SetNewStockRegistered(IsEmptyOrOn(FRecord["register_newstock_flag"]));
}

void TAccountUpdate::CopyNewAccount() const {
    Apply({
        {lvMain, &TAccountUpdate::StockAccount},
        {kAllLogins, &TAccountUpdate::FundAccount},
        {lvMain | lvAuth, &IAccount::SetClientId, &IStockItem::GetClientId},
        {kAllLogins, &TAccountUpdate::ClientName},
        {kTradeLogins, &IAccount::SetLoginAttrA, &IStockItem::GetLoginAttrA},
        {lvMain, &IAccount::SetMoneyType, "money_type"},
        {lvMain, &TAccountUpdate::AnswerApplied},
        {kAllLogins, &TAccountUpdate::AccountKey},
        {kTradeLogins, &IAccount::SetBranchNo, &IStockItem::GetBranchNo, When::NotEmpty},
        {kAllLogins, &IAccount::SetLoginAttrD, &IStockItem::GetLoginAttrD},
        {kAllLogins, &IAccount::SetLoginAttrC, &IStockItem::GetLoginAttrC},
        {kTradeLogins, &IAccount::SetLoginAttrE, &IStockItem::GetLoginAttrE},
        {kAllLogins, &TAccountUpdate::Credentials},
        {lvAuth, &IAccount::SetOpenId, "qn_openid"},
        {lvMain, &IAccount::SetInitPasswdFlag, "initpasswd_flag", When::NotEmpty},
        {kTradeLogins, &TAccountUpdate::CommPassword},
        {lvMain, &IAccount::SetValidFlag, "valid_flag"},
        {lvMain, &IAccount::SetCorpRiskLevel, "corp_risk_level"},
        {lvMain, &TAccountUpdate::ClientFlags},
        {lvMain, &IAccount::SetGKey, "g_key"},
        {lvMain, &IAccount::SetRiskSignInUrl, "risk_signin_url"},
        {lvMain, &TAccountUpdate::TradePassword},
        {lvMain, &TAccountUpdate::RiskAssessmentDates},
        {lvLinked, &TAccountUpdate::FuturesConfirmFlag},
        {lvMain | lvLinked, &TAccountUpdate::BindingRestriction},
        {lvMain, &TAccountUpdate::InitialCommPassword},
        {lvMain | lvLinked, &IAccount::SetSafetyDeviceBound, "safety_device_bound"},
        {lvMain, &IAccount::SetRandomCode, "random_code"},
    });
}

void TAccountUpdate::CopyIdentityDocument() const {
    Apply({
        {lvMain, &IAccount::SetIdKind, "id_kind", When::NotEmpty},
        {lvMain, &IAccount::SetIdNo, "id_no", When::NotEmpty},
    });
}

void TAccountUpdate::CopyEveryAccount() const {
    Apply({
        {lvMain, &IAccount::SetPartCode, "part_code"},
        {lvMain, &IAccount::SetAnswerAccount, "account"},
        {lvMain, &IAccount::SetAccountName, "account_name"},
        {lvMain, &IAccount::SetOpFlag, "op_flag"},
        {lvMain | lvAuth, &TAccountUpdate::ServerDate},
        {lvMain | lvAuth, &IAccount::SetServerTime, "svr_time"},
        {lvMain | lvLinked | lvAuth, &IAccount::SetLogonToken, "logon_token"},
        {lvMain, &IAccount::SetEnabledResources, "en_resource_no"},
        {lvMain, &TAccountUpdate::ServerId},
    });
}

void TAccountUpdate::CopyLoginValues() const {
    const TNamedValues values = LoginValuesOf(FAccount);
    if (FVariant & kTradeLogins) {
        values.Set("op_branch_no", FAccount->GetBranchNo());
        values.Set("branch_no", FAccount->GetBranchNo());
    }
    const bool forProject = FVariant == lvMain && !FState.GetProjectId().IsEmpty();
    values.Set("fund_account", forProject ? "0" : FReply.AccountText);
    for (const auto& [variants, name, getter, condition] : kRecordLoginValues) {
        const String text = FRecord[getter];
        if ((variants & FVariant) && (condition == When::Always || !text.IsEmpty())) values.Set(name, text);
    }
    if (FVariant & kTradeLogins) values.Set("entrust_safety", IntToStr(FState.GetEntrustSafety()));
    if (FVariant == lvMain) OperatorValues();
    if (FVariant & kKeepLogonSession) values.Set("logon_session", FRecord["logon_session"]);
    if (FVariant == lvMain) {
        for (const char* name : {"l_login_session", "l_login_data"}) values.SetUnlessEmpty(name, FRecord[name]);
    }
}

void TAccountUpdate::CopyBizValues() const {
    const TNamedValues values = BizValuesOf(FAccount);
    for (const char* name : {"Branch", "branch_no"}) values.Set(name, FAccount->GetBranchNo());
    for (const char* name : {"FundAccount", "fund_account"}) values.Set(name, FReply.AccountText);
    for (const char* name : {"division", "clientno", "clientsessionno"}) values.Set(name, FReply.Value(name));
    values.Set("entrust_safety", IntToStr(FState.GetEntrustSafety()));
    if (FVariant & kKeepLogonSession) values.Set("logon_session", FRecord["logon_session"]);
}

void TAccountUpdate::StockAccount() const {
    if (!FState.IsKSMode()) return;
    FState.Options().Set("stock_account", FRecord["stock_account"]);
    FAccount->SetStockAccount(FRecord["stock_account"]);
}

void TAccountUpdate::FundAccount() const { FAccount->SetFundAccount(FReply.AccountText); }

void TAccountUpdate::ClientName() const {
    FAccount->SetClientName(FVariant == lvMain && FState.IsTeller() ? "柜员号" : FRecord[&IStockItem::GetClientName]);
}

void TAccountUpdate::AnswerApplied() const { FAccount->SetAnswerApplied(true); }
void TAccountUpdate::AccountKey() const { FAccount->SetAccountKey(AccountKeyOf(FState, FRecord, FVariant)); }

void TAccountUpdate::Credentials() const {
    FAccount->SetPassword(FState.GetPassword());
    FAccount->SetSecType(FState.GetSecType());
}

void TAccountUpdate::CommPassword() const {
    if (FAccount->GetSecType() == stComm) FAccount->SetDynPassword(ToMemoryForm(FState.GetSecurityCode()));
}

void TAccountUpdate::ClientFlags() const {
    FAccount->SetOffWhitelist(FRecord["whitelist_flag"] != "1");
    FAccount->SetOrganFlag(FRecord["organ_flag"] != "0");
    FAccount->SetReserveCodeFlag(("," + FRecord["user_reserve_code"] + ',').Contains(",18,"));
}

void TAccountUpdate::TradePassword() const { FAccount->SetTradePassword(FromMemoryForm(FState.GetPassword())); }

// An assessment from before the broker's "RiskBegindate" no longer counts. An unreadable date stops no login.
void TAccountUpdate::RiskAssessmentDates() const {
    try {
        if (const String end = FRecord["corp_end_date"]; end.Length() >= kDateLength) {
            FAccount->SetCorpEndDate(SysAPIsEntry().GetDateTime(end, 0));
        }
        const String begin = FRecord["corp_begin_date"];
        if (begin.Length() < kDateLength) return;
        FAccount->SetCorpBeginDate(SysAPIsEntry().GetDateTime(begin, 0));
        const String earliest = FState.Options().Text("RiskBegindate");
        if (FAccount->GetValidFlag() == "0" && earliest > DateToYMD(FAccount->GetCorpBeginDate())) {
            FAccount->SetValidFlag(kAssessmentOutdated);
        }
    } catch (...) {
        WriteLog(kProcessLogSource, CurrentExceptionMessage());
    }
}

void TAccountUpdate::FuturesConfirmFlag() const {
    if (FState.GetBusinessKind() != bkFuture) return;
    const auto firstPart = FAccount->GetFuturesNotices().Try(&IFuturesNotices::GetFirstPart);
    firstPart.Try(&IFuturesNoticePart::SetConfirmFlag, FRecord["tabconfirm_flag"] == "1");
}

void TAccountUpdate::BindingRestriction() const {
    const String flag = FRecord["bangdingflag"];
    if (BindingRestricts(flag)) FAccount->SetSafetyRestricted(true);
    if (flag == "1") FAccount->SetLimitHintFile(FState.Options().Text("CertLimitHintFile"));
    if (flag == "2") FAccount->SetLimitHintFile(FState.Options().Text("CPQLimitHintFile"));
}

void TAccountUpdate::InitialCommPassword() const {
    if (FReply.Value("initial_comm_pwd") == "1") FAccount->SetSafetyRestricted(true);
}

void TAccountUpdate::ServerDate() const {
    FAccount->SetServerDate(FRecord["svr_date"]);
    if (FAccount->GetServerDate().IsEmpty()) FAccount->SetServerDate(FRecord["init_date"]);
}

void TAccountUpdate::ServerId() const {
    const String id = FRecord["server_id"];
    if (id.IsEmpty()) return;
    FAccount->SetServerId(id);
    LoginValuesOf(FAccount).Set("server_id", id);
}

// Tellers and project logins sign every later request with their own code and password.
void TAccountUpdate::OperatorValues() const {
    const String projectId = FState.GetProjectId();
    if (!FState.IsTeller() && projectId.IsEmpty()) return;
    const TNamedValues values = LoginValuesOf(FAccount);
    values.SetUnlessEmpty("project_id", projectId);
    values.Set("l_op_code", FState.GetAccountContent());
    values.Set("vc_op_password", EncryptForSending(FromMemoryForm(FState.GetPassword())));
}
