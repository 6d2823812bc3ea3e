#include "frame/services/uRequest.h"

#include "frame/services/uSystemFunc.h"

String TRecord::operator[](const String& field) const { return FItem.Try(&IDataItem::GetValue, field); }
String TRecord::operator[](TGetter getter) const { return FItem.As<IStockItem>().Try(getter); }
void TRecord::Set(const String& field, const String& value) const { FItem.Try(&IDataItem::SetValue, field, value); }

TRecord FirstRecord(const Intf<IDataList>& list) {
    return list && list->GetCount() > 0 ? TRecord(list->GetItem(0)) : TRecord();
}

std::vector<TRecord> RecordsOf(const Intf<IDataList>& list) {
    const auto items = ItemsOf(list);
    return std::vector<TRecord>(items.begin(), items.end());
}

TAnswer TAnswer::OfList(Intf<IDataList> list) {
    if (!list) return {Outcome::NoList};
    String errorText;
    const bool refused = list->GetErrorInfo(errorText);
    return {refused ? Outcome::Refused : Outcome::Accepted, errorText, std::move(list)};
}

bool TAnswer::AcceptedOrWarn(HWND owner) const {
    if (Failed()) ShowMsg(mkWarning, ErrorText, owner);
    return Accepted();
}
