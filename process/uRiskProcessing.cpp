#include "process/uRiskProcessing.h"

#include <algorithm>

#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uRequest.h"
#include "frame/services/uSystemFunc.h"
#include "runtime/base/uConvert.h"

namespace {

// What can be done about the risk level. The numbers are the confirmation codes that the server knows.
enum TRiskAction { raNone = 0, raInform = 1, raOwnLevel = 2, raAssess = 3, raProposedLevel = 4 };

enum class TRiskBox {
    None,    // the action is taken unasked, and its failure counts only when it is forced
    Notice,  // OK, then the action
    Offer,   // forced: as a notice; else yes takes the action and no declines
    Choice,  // yes takes the action and no the other one; unless forced, cancel declines
};

struct TRiskOperation {
    int OpFlag;
    TRiskBox Box;
    TRiskAction Action;
    TRiskAction OtherAction = raNone;
};

constexpr TRiskOperation kRiskOperations[] = {
    {0, TRiskBox::None, raNone},
    {1, TRiskBox::Notice, raInform},
    {2, TRiskBox::None, raOwnLevel},
    {3, TRiskBox::Offer, raOwnLevel},
    {5, TRiskBox::Offer, raAssess},
    {7, TRiskBox::Choice, raAssess, raOwnLevel},
    {8, TRiskBox::None, raProposedLevel},
    {9, TRiskBox::Offer, raProposedLevel},
    {11, TRiskBox::Choice, raOwnLevel, raProposedLevel},
    {13, TRiskBox::Choice, raAssess, raProposedLevel},
    {29, TRiskBox::Choice, raProposedLevel, raAssess},
};

// One record of the server's, carried out.
class TRiskDuty {
public:
    TRiskDuty(TLoginState& state, TRecord record) : FState(state), FRecord(std::move(record)) {}

    bool Run() {
        const auto operation = std::ranges::find(kRiskOperations, FOpFlag, &TRiskOperation::OpFlag);
        const bool done = operation != std::end(kRiskOperations) && CarryOut(*operation);
        FState.Account()->SetRiskForcedFlag(FRecord["forced_flag"]);
        FState.Account()->SetRiskShortInfo(FRecord["short_info"]);
        ConfirmIfAsked();
        return done;
    }

private:
    bool CarryOut(const TRiskOperation& operation) {
        switch (operation.Box) {
            case TRiskBox::None: return Take(operation.Action) || !FForced;
            case TRiskBox::Offer:
                if (!FForced) return Show(MB_YESNO) != IDYES || Take(operation.Action);
                [[fallthrough]];
            case TRiskBox::Notice: Show(MB_OK); return Take(operation.Action);
            case TRiskBox::Choice: break;
        }
        switch (Show(FForced ? MB_YESNO : MB_YESNOCANCEL)) {
            case IDYES: return Take(operation.Action);
            case IDNO: return Take(operation.OtherAction);
            case IDCANCEL: return !FForced;
            default: return false;
        }
    }

    int Show(int flags) const {
        const String text = StrOrDefault(FRecord["long_info"], FRecord["short_info"]);
        const String buttons = FConfig.Try(&IRiskConfig::GetButtons, FOpFlag, FForced);
        return SysMessageBox(text, "", flags, FState.GetOwnerWindow(), "", buttons);
    }

    bool Take(TRiskAction action) {
        FTaken = action;
        if (action == raOwnLevel) return ChangeLevel(FRecord["client_risklevel"]);
        if (action == raProposedLevel) return ChangeLevel(FRecord["default_risklevel"]);
        if (action == raAssess && FConfig) FState.Account()->OpenFunction(FConfig->GetAssessmentFuncNo());
        return true;
    }

    bool ChangeLevel(const String& level) const {
        if (!TRequest(reqSetCorpRiskLevel).Fields({{"corp_risk_level", level}}).Run().AcceptedOrWarn()) return false;
        FState.Account()->SetValidFlag("0");
        FState.Account()->SetCorpRiskLevel(level);
        return true;
    }

    void ConfirmIfAsked() const {
        const String code = IntToStr(FTaken);
        if (FTaken == raNone || !(FRecord["confirm_flag"] + ",").Contains(code + ",")) return;
        TRequest request(reqRiskLevelConfirm);
        request.Fields({{"old_risklevel", FRecord["client_risklevel"]},
                        {"new_risklevel", FRecord["default_risklevel"]},
                        {"confirm_flag", code}});
        request.Run().AcceptedOrWarn();
    }

    TLoginState& FState;
    const TRecord FRecord;
    const Intf<IRiskConfig> FConfig = FState.Options().Try(&IAccountParam::GetRiskConfig);
    const int FOpFlag = StrToIntDef(FRecord["op_flag"], 0);
    const bool FForced = FRecord["forced_flag"] == "1";
    TRiskAction FTaken = raNone;
};

}  // namespace

bool ProcRiskAfterLogin(TLoginState& state) {
    if (Low7(state.Account()->GetBusinessKind()) != bkStock || !state.Options().IsOn("ProcRiskAfterLogin")) return true;
    TRequest<IListRequest> request(reqRiskInfoQuery);
    if (!request) return true;

    const TAnswer answer = request.Run();
    if (answer.Accepted() && answer.First()) return TRiskDuty(state, answer.First()).Run();
    ShowMsg(mkWarning, answer.ErrorText);
    return false;
}
