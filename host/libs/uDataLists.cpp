#include "host/libs/uDataLists.h"

namespace host {
namespace {

class TValueList : public TInterfacedObject<INVList> {
public:
    explicit TValueList(TFieldList values) : Values(std::move(values)) {}

    String GetValue(const String& name) override { return Values[name]; }
    void SetValue(const String& name, const String& value) override { Values.Set(name, value); }
    void Clear() override { Values = {}; }

    TFieldList Values;
};

class TStockItem : public TInterfacedObject<IStockItem> {
public:
    explicit TStockItem(TFieldList fields = {}) : FFields(std::move(fields)) {}

    String GetValue(const String& fieldName) override { return FFields[fieldName]; }
    void SetValue(const String& fieldName, const String& value) override { FFields.Set(fieldName, value); }

    String GetErrorNo() override { return FFields["error_no"]; }
    String GetFundAccount() override { return FFields["fund_account"]; }
    String GetClientName() override { return FFields["client_name"]; }
    String GetLoginAttrA() override { return FFields["login_attr_a"]; }
    String GetLoginAttrB() override { return FFields["login_attr_b"]; }
    String GetBranchNo() override { return FFields["branch_no"]; }
    String GetUserCode() override { return FFields["user_code"]; }
    String GetSessionNo() override { return FFields["session_no"]; }
    String GetKHBranch() override { return FFields["kh_branch"]; }
    String GetUserParam1() override { return FFields["user_param1"]; }
    String GetUserParam2() override { return FFields["user_param2"]; }
    String GetUserParam3() override { return FFields["user_param3"]; }
    String GetLoginAttrC() override { return FFields["login_attr_c"]; }
    String GetLoginAttrD() override { return FFields["login_attr_d"]; }
    String GetLoginAttrE() override { return FFields["login_attr_e"]; }
    String GetClientId() override { return FFields["client_id"]; }
    String GetIdKind() override { return FFields["id_kind"]; }
    String GetMobileTelephone() override { return FFields["mobile_telephone"]; }
    String GetExchangeType() override { return FFields["exchange_type"]; }
    String GetStockAccount() override { return FFields["stock_account"]; }
    String GetStockCode() override { return FFields["stock_code"]; }
    String GetStockName() override { return FFields["stock_name"]; }
    String GetDate() override { return FFields["date"]; }

private:
    TFieldList FFields;
};

class TStockList : public TInterfacedObject<IStockList> {
public:
    TStockList(const std::vector<TFieldList>& records, std::optional<String> errorText)
        : FErrorText(std::move(errorText)) {
        for (const TFieldList& record : records) FItems.push_back(MakeIntf<TStockItem>(record));
    }

    int GetCount() override { return static_cast<int>(FItems.size()); }
    bool HasRecords() override { return !FItems.empty(); }
    bool GetErrorInfo(String& text) override {
        text = FErrorText.value_or(String());
        return FErrorText.has_value();
    }
    Intf<IDataItem> GetItem(int index) override { return Holds(index) ? FItems[index] : nullptr; }
    Intf<IDataItem> Add() override { return FItems.emplace_back(MakeIntf<TStockItem>()); }
    void Delete(int index) override {
        if (Holds(index)) FItems.erase(FItems.begin() + index);
    }
    void Clear() override { FItems.clear(); }

private:
    bool Holds(int index) { return index >= 0 && index < GetCount(); }

    std::vector<Intf<IDataItem>> FItems;
    std::optional<String> FErrorText;
};

}  // namespace

Intf<INVList> NewValueList(TFieldList values) { return MakeIntf<TValueList>(std::move(values)); }

Intf<IDataList> NewDataList(const std::vector<TFieldList>& records, std::optional<String> errorText) {
    return MakeIntf<TStockList>(records, std::move(errorText));
}

TFieldList ValuesOf(const Intf<INVList>& list) { return dynamic_cast<TValueList&>(*list).Values; }

}  // namespace host
