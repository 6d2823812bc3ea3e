// Running a numbered business request and reading its answer.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "frame/entries/uCoreObjEntry.h"
#include "frame/intf/uFunctionNumbers.h"
#include "frame/intf/uStockBaseIntf.h"

// One answer record. A missing record has only empty fields.
class TRecord {
public:
    using TGetter = String (IStockItem::*)();

    TRecord() = default;
    explicit TRecord(Intf<IDataItem> item) : FItem(std::move(item)) {}

    explicit operator bool() const { return static_cast<bool>(FItem); }
    String operator[](const String& field) const;
    String operator[](TGetter getter) const;  // record[&IStockItem::GetFundAccount]
    void Set(const String& field, const String& value) const;

private:
    Intf<IDataItem> FItem;
};

TRecord FirstRecord(const Intf<IDataList>& list);
std::vector<TRecord> RecordsOf(const Intf<IDataList>& list);

// How a request ended.
struct TAnswer {
    enum class Outcome {
        Unavailable,  // the host has no such request, so nothing was sent
        NotExecuted,  // no answer arrived
        NoList,       // the answer lacks its record list
        Refused,      // the answer reports an error
        Accepted,
    };

    Outcome Result = Outcome::Unavailable;
    String ErrorText;  // the request's when not executed, else the answer's
    Intf<IDataList> List;

    bool Executed() const { return Result > Outcome::NotExecuted; }
    bool Accepted() const { return Result == Outcome::Accepted; }
    // There is an error text for the user.
    bool Failed() const { return Result == Outcome::NotExecuted || Result == Outcome::Refused; }
    bool HasRecords() const { return Executed() && List && List->HasRecords(); }
    TRecord First() const { return FirstRecord(List); }
    std::vector<TRecord> Records() const { return RecordsOf(List); }

    // Shows the error text, if there is one, in a warning box. True when the request was accepted.
    bool AcceptedOrWarn(HWND owner = nullptr) const;

    static TAnswer OfList(Intf<IDataList> list);
};

using TFields = std::initializer_list<std::pair<const char*, String>>;

enum class Reset { Yes, No };

// A request of the core-object library. One that the host lacks takes every call and ends as Unavailable:
//
//     const TAnswer answer = TRequest(reqClientRiskInfo).Fields({{"client_id", clientId}}).Run();
template <class Interface = IBizRequest>
class TRequest {
public:
    explicit TRequest(int number, Reset reset = Reset::Yes) : FItem(GetItemByID<Interface>(number)) {
        if (reset == Reset::Yes) FItem.Try(&IBizItem::Reset);
    }

    explicit operator bool() const { return static_cast<bool>(FItem); }
    // For the typed setters and getters, once the request is known to exist.
    Interface* operator->() const { return FItem.Get(); }
    Interface& operator*() const { return *FItem; }

    TRequest& For(const Intf<IAccount>& account) {
        FItem.Try(&IBizItem::SetAccount, account);
        return *this;
    }

    TRequest& Fields(TFields fields) {
        for (const auto& [name, value] : fields) FItem.Try(&Interface::SetField, name, value);
        return *this;
    }

    TRequest& Values(TFields values) {
        for (const auto& [name, value] : values) FItem.Try(&IBizItem::SetValue, name, value);
        return *this;
    }

    // Waits for the answer. One that comes without records by its nature counts as accepted.
    TAnswer Run() {
        if (!FItem) return {};
        if (!FItem->Execute(kWaitForAnswer)) return {TAnswer::Outcome::NotExecuted, FItem->GetErrorText()};
        if constexpr (requires { FItem->GetResult(); }) {
            return TAnswer::OfList(FItem->GetResult());
        } else {
            return {TAnswer::Outcome::Accepted};
        }
    }

private:
    Intf<Interface> FItem;
};
