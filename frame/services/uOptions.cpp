#include "frame/services/uOptions.h"

#include "frame/entries/uBizParamEntry.h"
#include "runtime/base/uConvert.h"

String TOptions::Text(const String& key) const { return Try(&IAccountParam::GetParamValue, key); }

String TOptions::TextOr(const String& key, const String& fallback) const {
    const String text = Text(key);
    return text.IsEmpty() ? fallback : text;
}

int TOptions::Number(const String& key, int fallback) const { return StrToIntDef(Text(key), fallback); }

Intf<INVConfigList> TOptions::List(const String& key) const { return Try(&IAccountParam::GetParamList, key); }

String TOptions::ListValue(const String& key, const String& code) const {
    return List(key).Try(&INVConfigList::ValueOf, code);
}

void TOptions::Set(const String& key, const String& value) const { Try(&IAccountParam::SetParamValue, key, value); }
void TOptions::SetFlag(const String& key, bool on) const { Set(key, BoolFlagText[on]); }
void TOptions::Save() const { Try(&IAccountParam::SaveParams); }

TOptions OptionsOf(const Intf<IAccount>& account) { return TOptions(account.Try(&IAccount::GetParam)); }
TOptions SystemOptions() { return TOptions(GetSystemParam()); }

String TNamedValues::operator[](const String& name) const { return FList.Try(&INVList::GetValue, name); }
void TNamedValues::Set(const String& name, const String& value) const { FList.Try(&INVList::SetValue, name, value); }

void TNamedValues::SetUnlessEmpty(const String& name, const String& value) const {
    if (!value.IsEmpty()) Set(name, value);
}

void TNamedValues::Clear() const { FList.Try(&INVList::Clear); }

TNamedValues LoginValuesOf(const Intf<IAccount>& account) {
    return TNamedValues(account.Try(&IAccount::GetLoginValues));
}
TNamedValues BizValuesOf(const Intf<IAccount>& account) { return TNamedValues(account.Try(&IAccount::GetBizValues)); }
