// The core-object library's numbered requests, which it carries to the simulated broker.
#include "frame/intf/uStockBaseIntf.h"
#include "host/libs/uBroker.h"
#include "host/libs/uDataLists.h"
#include "host/libs/uExport.h"
#include "runtime/base/uConvert.h"

namespace host {
namespace {

// Every request offers every request interface.
class TBizItem : public TInterfacedObject<IBizRequest, ITradeLoginRequest, ICertRequest, IListRequest, IVersionRequest,
                                          ITokenRequest, IUserConfigRequest, IAgreementRequest, IConfigFileRequest> {
public:
    explicit TBizItem(int number) : FRequest{number} {}

    String GetErrorText() override { return FReply.FailureText.value_or(String()); }
    int GetErrorNo() override { return FReply.FailureNo; }
    String GetValue(const String& name) override { return FReply.Values[name]; }
    void SetValue(const String& name, const String& value) override { FRequest.Values.Set(name, value); }
    String GetLongValue(const String& name) override { return FReply.LongValues[name]; }
    void SetLongValue(const String& name, const String& text) override { FRequest.LongValues.Set(name, text); }
    bool TryGetLongValue(const String& name, String& text) override {
        text = GetLongValue(name);
        return FReply.LongValues.Has(name);
    }
    void SetAccount(const Intf<IAccount>& account) override { FRequest.Account = account; }
    // The account stays: callers give it before a reset as well as after.
    void Reset() override {
        FRequest = {.Number = FRequest.Number, .Account = FRequest.Account};
        FReply = {};
        FResult = nullptr;
    }
    bool Execute(int) override {
        FReply = Broker().Serve(FRequest, FConnection ? FConnection : FRequest.Account.Try(&IAccount::GetConnection));
        FResult = FReply.List();
        return !FReply.FailureText;
    }

    String GetField(const String& name) override { return FRequest.Fields[name]; }
    void SetField(const String& name, const String& value) override { FRequest.Fields.Set(name, value); }
    Intf<IDataList> GetResult() override { return FResult; }

    // IBizRequest
    void SetParam1(const String& value) override { Send("param1", value); }
    void SetParam2(const String& value) override { Send("param2", value); }
    void SetNewPassword(const String& cipher) override { Send("new_password", cipher); }
    void SetOldPassword(const String& cipher) override { Send("old_password", cipher); }
    void SetQueryMode(int value) override { Send("query_mode", IntToStr(value)); }
    void SetDocData(const String& value) override { Send("doc_data", value); }
    void SetDocDataUTF8(const String& value) override { Send("doc_data_utf8", value); }

    // ITradeLoginRequest
    void Reserved1() override {}
    void Reserved2() override {}
    void Reserved3() override {}
    void Reserved4() override {}
    void SetBranchNo(const String& value) override { Send("branch_no", value); }
    void SetInputContent(const String& value) override { Send("input_content", value); }
    void SetContentType(const String& value) override { Send("content_type", value); }
    void SetAccountContent(const String& value) override { Send("account_content", value); }
    void SetPassword(const String& cipher) override { Send("password", cipher); }
    void SetSecondPassword(const String& cipher) override { Send("second_password", cipher); }

    // ICertRequest
    void SetOperation(const String& value) override { Send("operation", value); }
    void SetDate(const String& value) override { Send("date", value); }
    void SetTime(const String& value) override { Send("time", value); }

    // IVersionRequest
    void SetFlag(int value) override { Send("flag", IntToStr(value)); }
    void SetConnection(const Intf<IAsyncTCPClient>& value) override { FConnection = value; }
    String GetUpgradeText() override { return GetValue("upgrade_text"); }
    uint8_t GetUpgradeFlag() override { return Number("upgrade_flag"); }
    int GetSiteValue(int) override { return Number("site_value"); }

    // IUserConfigRequest and IAgreementRequest
    void SetConfigType(const String& value) override { Send("config_type", value); }
    void SetConfigCrc(const String& value) override { Send("config_crc", value); }
    int GetResultCode() override { return Number("result_code"); }
    String GetConfigCrc() override { return GetValue("config_crc"); }
    String GetConfigContent() override { return GetValue("config_content"); }
    void SetAgreementType(const String& value) override { Send("agreement_type", value); }
    void SetAgreementCrc(const String& value) override { Send("agreement_crc", value); }

    // IConfigFileRequest
    void SetMode(const String& value) override { Send("mode", value); }
    void SetSubPath(const String& value) override { Send("sub_path", value); }
    bool HasAnswer() override { return static_cast<bool>(FResult); }
    void SetFileCount(const String& value) override { Send("file_count", value); }
    void SetFileTable(const String& value) override { Send("file_table", value); }
    int GetRowCount() override { return FResult.Try(&IDataList::GetCount); }
    String GetRowUpdateName(int row) override { return Cell(row, "update_name"); }
    String GetRowUpdatePath(int row) override { return Cell(row, "update_path"); }
    String GetRowFileName(int row) override { return Cell(row, "file_name"); }
    int GetRowUpdateSize(int row) override { return StrToIntDef(Cell(row, "update_size"), 0); }
    String GetRowUpdateInfo(int row) override { return Cell(row, "update_info"); }
    String GetRowUpdateCrc32(int row) override { return Cell(row, "update_crc32"); }
    uint8_t GetRowNeedUpdate(int row) override { return StrToIntDef(Cell(row, "need_update"), 0); }
    void SetFileName(const String& value) override { Send("file_name", value); }
    void SetFileCrc32(const String& value) override { Send("file_crc32", value); }
    void SetOffset(const String& value) override { Send("offset", value); }
    String GetEndFlag() override { return GetValue("end_flag"); }
    String GetDataOffset() override { return GetValue("data_offset"); }
    String GetData() override { return GetValue("data"); }
    int GetDataLength() override { return StrToIntDef(GetValue("data_length"), GetData().Length()); }

private:
    void Send(const String& name, const String& value) { FRequest.Typed.Set(name, value); }
    int Number(const String& name) { return StrToIntDef(GetValue(name), 0); }
    String Cell(int row, const String& name) {
        return FResult.Try(&IDataList::GetItem, row - 1).Try(&IDataItem::GetValue, name);
    }

    TSentRequest FRequest;
    Intf<IAsyncTCPClient> FConnection;
    TReply FReply;
    Intf<IDataList> FResult;
};

// A request that offers none of its interfaces. Called all the same, through an interface that it was never asked for,
// it would still reach the broker.
class TBareItem final : public TBizItem {
public:
    explicit TBareItem(int number) : TBizItem(number), FNumber(number) {}
    ~TBareItem() override { RecordCall("ReleaseBareItem", {{"number", IntToStr(FNumber)}}); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown) return TBizItem::QueryInterface(iid, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    int FNumber;
};

class TServerClock : public TInterfacedObject<IServerTime> {
public:
    TDateTime Now() override { return Broker().Time.value_or(::Now()); }
};

void WINAPI HandOutItem(Intf<IUnknown>& item, const GUID&, int id) {
    if (!Broker().Offers(id)) {
        item = nullptr;
    } else if (Broker().IsBare(id)) {
        item = MakeIntf<TBareItem>(id).As<IUnknown>();
    } else {
        item = MakeIntf<TBizItem>(id).As<IUnknown>();
    }
}

void WINAPI HandOutData(Intf<IUnknown>& data, const GUID&, int) { data = NewDataList(); }
void WINAPI HandOutServerTime(Intf<IServerTime>& time) { time = MakeIntf<TServerClock>(); }

}  // namespace

HOST_EXPORT("ItemByID", HandOutItem);
HOST_EXPORT("DataByID", HandOutData);
HOST_EXPORT("ServerTime", HandOutServerTime);

}  // namespace host
