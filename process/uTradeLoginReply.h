// The answer to a login request, as the duties that follow it see it.
#pragma once

#include "frame/services/uRequest.h"

// Whether the caller of a login request wants its boxes left out. Not the silent mode of the process.
enum class Silence { No, Yes };

struct TTradeLoginReply {
    Intf<ITradeLoginRequest> Request;  // never null
    Intf<IDataList> List;
    TRecord Record;      // the first record
    String AccountText;  // the fund account; for a teller, the account as typed
    int ItemId = 0;
    bool Silent = false;
    bool IsNewLogin = false;  // the account held no login before this request

    String Value(const String& name) const { return Request->GetValue(name); }
    String LongValue(const String& name) const { return Request->GetLongValue(name); }
};
