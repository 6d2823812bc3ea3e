#include "process/uAccountKey.h"

#include "frame/core/uGlobalFunc.h"

namespace {

// By TSecType; a type without a name is left out of the key.
constexpr const char* kSecTypeKeyNames[] = {
    nullptr, nullptr, "Comm", "RSAKey", "FileCert", "MobileCert", "MobileRSAKey", "MobileIdentifyCode", "MachineCode"};

String BuildAccountKey(TLoginState& state, const TRecord& answer) {
    String key = ",";
    const auto append = [&key](const String& piece) { key += piece + ','; };
    append(SysKindName(Low7(state.GetBusinessKind())));
    if (answer["asset_type"] == "1") append("RZRQ");
    append(state.IsTeller() ? "GYH" : "ZJ");
    append(state.Account()->GetFundAccount());
    if (const char* name = TableEntry(kSecTypeKeyNames, Low7(state.GetSecType()))) append(name);
    return key;
}

}  // namespace

String AccountKeyOf(TLoginState& state, const TRecord& answer, TLoginVariant variant) {
    const String key = BuildAccountKey(state, answer);
    const String attribute = answer[&IStockItem::GetLoginAttrB];
    if (state.Options().IsOn("DKLCLogin")) return key + attribute + (key.Contains("GYH") ? "GYH" : "ZJ") + attribute;
    if (variant == lvStandAlone) return attribute;
    return variant == lvAuth ? key + attribute : key + attribute + ',';
}
