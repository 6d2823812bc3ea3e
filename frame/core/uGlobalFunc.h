// The rules that turn setting texts into the shared enumerations, and the registered window messages.
#pragma once

#include "frame/intf/uGlobalConst.h"
#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"

String SysKindName(TBusinessKind kind);           // empty for an unknown kind
TBusinessKind SysKindOfName(const String& name);  // bkNone for an unknown name

// "ChooseTradeServerType" and "ShowLastInfoType". A negative number can give a value that is none of those named.
enum TChooseServerType : uint8_t { cstDefaultSite, cstFastestSite, cstFastestSiteWithUpdateData };
enum TShowLastInfoType : uint8_t { sliNone, sliWindow, sliPopHint };

TChooseServerType StrToChooseServerType(const String& text);
TShowLastInfoType StrToShowLastInfoType(const String& text);

UINT GetLoginProgressMsg();
UINT GetTradeRunParamMsg();
