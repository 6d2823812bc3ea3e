// Copying an accepted login answer into the account. Each group takes the rows of its table that the variant has.
#pragma once

#include "process/uLoginState.h"
#include "process/uLoginVariant.h"
#include "process/uTradeLoginReply.h"

class TAccountUpdate {
public:
    TAccountUpdate(TLoginState& state, const TTradeLoginReply& reply, TLoginVariant variant)
        : FState(state), FAccount(state.Account()), FReply(reply), FRecord(reply.Record), FVariant(variant) {}

    void CopyFlags() const;
    void CopyNewAccount() const;
    void CopyIdentityDocument() const;
    void CopyEveryAccount() const;
    void CopyLoginValues() const;
    void CopyBizValues() const;

private:
    struct TRule;
    void Apply(std::initializer_list<TRule> rules) const;

    // The rows that are more than a copied text.
    void StockAccount() const;
    void FundAccount() const;
    void ClientName() const;
    void AnswerApplied() const;
    void AccountKey() const;
    void Credentials() const;
    void CommPassword() const;
    void ClientFlags() const;
    void TradePassword() const;
    void RiskAssessmentDates() const;
    void FuturesConfirmFlag() const;
    void BindingRestriction() const;
    void InitialCommPassword() const;
    void ServerDate() const;
    void ServerId() const;
    void OperatorValues() const;

    TLoginState& FState;
    const Intf<IAccount> FAccount;
    const TTradeLoginReply& FReply;
    const TRecord& FRecord;
    const TLoginVariant FVariant;
};
