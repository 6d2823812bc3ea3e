#include "process/uBusinessDuties.h"

#include "frame/entries/uSettingsEntry.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"

namespace {

// How the settings library presents a text.
constexpr int kPlainConfirmation = 0;
constexpr int kForcedConfirmation = 2;
constexpr int kClientNotice = 2;
constexpr int kStatement = 4;

bool NeedsConfirmation(const TRecord& record) { return record["tabconfirm_flag"] == "1"; }

// A date that cannot be is no reason to break off a login that the server has accepted.
TDateTime LastSettlementDate(const TRecord& record) try {
    return YMDStrToDate(record["last_date"]);
} catch (const EConvertError&) {
    return 0;
}

void CheckFuturesSettlement(const Intf<IFuturesNotices>& notices, const TRecord& record) {
    if (const Intf<IFuturesNoticePart> first = notices.Try(&IFuturesNotices::GetFirstPart)) {
        first->SetConfirmFlag(NeedsConfirmation(record));
        first->SetLastDate(LastSettlementDate(record));
        first->Check();
    }
    if (const Intf<IFuturesNoticePart> second = notices.Try(&IFuturesNotices::GetSecondPart)) {
        second->SetConfirmFlag(NeedsConfirmation(record));
        second->Check();
    }
}

bool ConfirmOptionSettlement(TLoginState& state, const TRecord& record, const String& text) {
    if (text.IsEmpty()) return true;
    const bool confirmMode = state.Account()->IsOptionConfirmMode();
    if (!confirmMode && !state.Options().IsOn("NewQQ")) {
        SettingEntry().DLLShowPublicInfo("持仓信息提醒", text, kStatement);
        return true;
    }
    const int kind = confirmMode ? kForcedConfirmation : kPlainConfirmation;
    if (!NeedsConfirmation(record) || !SettingEntry().DLLShowConfirmInfo("结算单确认", text, kind)) return true;
    return TRequest<IListRequest>(reqSettlementConfirm).Run().Result != TAnswer::Outcome::Unavailable;
}

void ShowClientNotices(TLoginState& state) {
    // The records of a refused query describe its error, not notices.
    const TAnswer answer = TRequest<IListRequest>(reqClientNoticeQuery).For(state.Account()).Run();
    if (!answer.Accepted()) return;
    String notices;
    for (const TRecord& notice : answer.Records()) {
        notices += notice["notice_content"] + kLineBreak;
    }
    if (!notices.IsEmpty()) SettingEntry().DLLShowPublicInfo("客户通知查询", notices, kClientNotice);
}

bool RunOptionDuties(TLoginState& state, const TRecord& record) {
    const Intf<IOptionNotices> notices = state.Account()->GetOptionNotices();
    if (!ConfirmOptionSettlement(state, record, notices.Try(&IOptionNotices::GetSettlementText))) return false;
    if (state.Options().IsOn("NewQQ")) ShowClientNotices(state);
    if (const String text = notices.Try(&IOptionNotices::GetProfitLossText); !text.IsEmpty()) {
        SettingEntry().DLLShowPublicInfo("盈损单提醒", text, kStatement);
    }
    return true;
}

}  // namespace

bool RunBusinessDuties(TLoginState& state, const TTradeLoginReply& reply) {
    switch (Low7(state.GetBusinessKind())) {
        case bkFuture: CheckFuturesSettlement(state.Account()->GetFuturesNotices(), reply.Record); return true;
        case bkStockQQ: return RunOptionDuties(state, reply.Record);
        case bkStock:
        case bkRZRQ:
            if (!state.IsTeller()) state.Account()->GetIndexedText(0);
            return true;
        default: return true;
    }
}
