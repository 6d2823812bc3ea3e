#include "frame/core/uGlobalFunc.h"

#include "runtime/base/uConvert.h"

String SysKindName(TBusinessKind kind) { return TableEntry(BusinessKindNames, Low7(kind)); }

TBusinessKind SysKindOfName(const String& name) {
    for (int kind = bkNone; kind <= bkQNPass; ++kind) {
        if (SameText(name, BusinessKindNames[kind])) return static_cast<TBusinessKind>(kind);
    }
    return bkNone;
}

TChooseServerType StrToChooseServerType(const String& text) {
    return static_cast<TChooseServerType>(StrToIntDef(text, cstFastestSiteWithUpdateData) % 3);
}

TShowLastInfoType StrToShowLastInfoType(const String& text) {
    return static_cast<TShowLastInfoType>(StrToIntDef(text, sliNone) % 3);
}

UINT GetLoginProgressMsg() {
    static const UINT message = RegisterWindowMessageW(kLoginProgressMessageName);
    return message;
}

UINT GetTradeRunParamMsg() {
    static const UINT message = RegisterWindowMessageW(kTradeRunParamMessageName);
    return message;
}
