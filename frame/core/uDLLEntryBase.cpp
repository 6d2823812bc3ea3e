#include "frame/core/uDLLEntryBase.h"

#include "frame/core/uSystemConst.h"
#include "runtime/base/uText.h"

HMODULE ContainerModule() {
    const HMODULE library = GetModuleHandleW(Wide(SystemConst().AppPath() + kBizContnrLibrary));
    return library ? library : SystemConst().AppModuleHandle();
}

HMODULE TDLLEntryBase::LoadEntryModule(const char* fileName) {
    const auto loader = Resolve(ContainerModule(), api::LoadLibraryEx);
    return loader ? loader(fileName) : nullptr;
}

intptr_t TDLLEntryBase::CallNoArg(const String& fileName, const String& procName) {
    const auto function = FindExport<intptr_t WINAPI()>(LoadEntryModule(fileName.CStr()), procName.CStr());
    return function ? function() : 0;
}

intptr_t TDLLEntryBase::CallOneArg(const String& fileName, const String& procName, const String& param) {
    const auto function = FindExport<intptr_t WINAPI(const char*)>(LoadEntryModule(fileName.CStr()), procName.CStr());
    return function ? function(param.CStr()) : 0;
}

intptr_t TDLLEntryBase::RunEntrySpec(const String& spec) const {
    TStringArray items = SplitDelimited(spec);
    for (String& item : items) item = item.Trimmed();
    switch (items.size()) {
        case 1: LoadEntryModule(items[0].CStr()); return 0;
        case 2: return CallNoArg(items[0], items[1]);
        case 3: return CallOneArg(items[0], items[1], items[2]);
        default: return 0;
    }
}
