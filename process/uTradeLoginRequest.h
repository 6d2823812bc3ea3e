// The login request: which number it has, what it carries, and sending it.
#pragma once

#include "process/uLoginState.h"
#include "process/uLoginVariant.h"
#include "process/uTradeLoginReply.h"

// A login request that has been sent, and how it ended.
struct TLoginExchange {
    TAnswer Answer;
    TTradeLoginReply Reply;  // empty when the host has no such request

    // An answer without a record says nothing of the account, so it is no login.
    bool Succeeded() const { return Answer.Accepted() && Reply.Record; }
};

int GetTradeLoginItemId(TLoginState& state);

// Fills the request as the variant wants it and waits for the answer. Shows nothing.
TLoginExchange SendLoginRequest(TLoginState& state, TLoginVariant variant, int itemId);
