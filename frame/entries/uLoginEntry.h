// The module itself, reached through its exports exactly as the host reaches it.
#pragma once

#include "frame/core/uDLLEntryBase.h"
#include "frame/intf/uModuleExports.h"

class TLoginEntry : public TDLLEntry<TLoginEntry, kLoginLibrary> {
public:
    Intf<ILoginProcess> LoginIntf() const { return Fetch(api::LoginIntf); }
};
