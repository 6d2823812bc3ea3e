#include "host/libs/uBroker.h"

#include <algorithm>

#include "host/libs/uAccounts.h"
#include "host/libs/uBrokerFile.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uDataLists.h"
#include "host/libs/uHostClock.h"
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uText.h"

namespace host {
namespace {

constexpr char kCommPasswordType[] = "3";
constexpr char kTokenLoginFailed[] = "-64001";

constexpr TFieldList TSentRequest::*kRequestParts[] = {&TSentRequest::Typed, &TSentRequest::Fields,
                                                       &TSentRequest::Values, &TSentRequest::LongValues};

// A field whose name holds one of these is a secret.
constexpr const char* kSecretNames[] = {"password", "pwd",       "token",   "cookie",        "rsakey", "sms_code",
                                        "ck_code",  "secu_info", "session", "challengecode", "id_no"};

bool IsSecret(const String& name) {
    const auto isPart = [&](const char* part) { return name.Contains(part, Case::Ignore); };
    return !name.EndsWith("_type") && std::ranges::any_of(kSecretNames, isPart);
}

TEvent MaskedEvent(const TSentRequest& request) {
    TEvent event{"request", IntToStr(request.Number)};
    for (const auto part : kRequestParts) {
        for (const auto& [name, value] : request.*part) event.Fields.Set(name, IsSecret(name) ? "***" : value);
    }
    return event;
}

std::vector<TFieldList> ReadRecords(const TBrokerElement& parent) {
    std::vector<TFieldList> records;
    for (const TBrokerElement& record : parent.Children("Record")) records.push_back(record.Attributes());
    return records;
}

// A conditional order kept from an earlier run: its number, its stock and optionally its status and kind.
TPendingOrder ReadOrder(const TBrokerElement& order) {
    order.Allow({"OrderNo", "StockCode", "Status", "Kind"});
    return {.OrderNo = order.Required("OrderNo"),
            .Status = static_cast<uint8_t>(order.Number("Status", 1)),
            .Kind = static_cast<uint8_t>(order.Number("Kind", 0)),
            .StockCode = order.Required("StockCode")};
}

TReply ReadReply(const TBrokerElement& answer) {
    answer.Allow({"Request", "Error", "Failure", "ErrorNo", "Delay"}, {"Values", "Record", "Long", "Table"});
    TReply reply{.Values = answer.AttributesOf("Values"), .Records = ReadRecords(answer)};
    for (const TBrokerElement& value : answer.Children("Long")) reply.Long(value.Required("Name"), value.Text());
    for (const TBrokerElement& table : answer.Children("Table"))
        reply.Table(table.Required("Name"), ReadRecords(table));

    const int errorNo = answer.Number("ErrorNo", -1);
    if (answer.Has("Error")) reply.Refuses(answer.Required("Error"), IntToStr(errorNo));
    if (answer.Has("Failure")) reply.Fails(errorNo, answer.Required("Failure"));
    return reply.Delayed(answer.Number("Delay", 0));
}

TFieldList& FirstRecord(TReply& reply) {
    return reply.Records.empty() ? reply.Records.emplace_back() : reply.Records[0];
}

// A refusal that tells nothing else.
void RefusePassword(TReply& reply) { reply = TReply{.Wait = reply.Wait}.Refuses(kWrongPasswordText); }

bool PasswordsMatch(const TSentRequest& request, const TBrokerAccount& account) {
    if (request.Number == reqAuthLogin) return request["password"] == account.Password;
    const String password = request.Decrypted("password");
    // A pre-login may come before the user has typed a password.
    if (request.Number == reqPreLogin && password.IsEmpty()) return true;
    const bool checksSecond = request.Has("second_password") && !account.CommPassword.IsEmpty();
    return password == account.Password
        && (!checksSecond || request.Decrypted("second_password") == account.CommPassword);
}

}  // namespace

bool TSentRequest::Has(const String& name) const {
    return std::ranges::any_of(kRequestParts, [&](auto part) { return (this->*part).Has(name); });
}

String TSentRequest::operator[](const String& name) const {
    for (const auto part : kRequestParts) {
        if ((this->*part).Has(name)) return (this->*part)[name];
    }
    return {};
}

String TSentRequest::Decrypted(const String& name) const { return DecryptSentPassword((*this)[name]); }

TReply& TReply::Record(TFieldList fields) {
    Records.push_back(std::move(fields));
    return *this;
}

TReply& TReply::Long(const String& name, const String& text) {
    LongValues.Set(name, text);
    return *this;
}

TReply& TReply::Table(const String& name, const std::vector<TFieldList>& rows) {
    TStringArray columns;
    if (!rows.empty()) {
        for (const auto& field : rows[0]) columns.push_back(field.first);
    }
    TStringArray lines{Join(columns, "\x01")};
    for (const TFieldList& row : rows) {
        TStringArray cells;
        for (const String& column : columns) cells.push_back(row[column]);
        lines.push_back(Join(cells, "\x01"));
    }
    return Long(name, Join(lines, "\x02"));
}

TReply& TReply::RedirectsTo(const String& siteName) {
    Values.SetAll({{"access_redirect", "1"}, {"errorno", "301"}});
    return Table("jyjr", {{{"site_name", siteName}, {"address", "redirect.example"}, {"ssl_port", "8443"}}});
}

TReply& TReply::Refuses(const String& text, const String& errorNo) {
    ErrorText = text;
    FirstRecord(*this).Set("error_no", errorNo);
    return *this;
}

TReply& TReply::Fails(int number, const String& text) {
    FailureNo = number;
    FailureText = text;
    return *this;
}

TReply& TReply::WithoutList() {
    HasList = false;
    return *this;
}

TReply& TReply::WithoutRecords() {
    HasRecords = false;
    return *this;
}

TReply& TReply::During(std::function<void()> hook) {
    Wait.Hook = std::move(hook);
    return *this;
}

TReply& TReply::Delayed(int milliseconds) {
    Wait.DelayMs = milliseconds;
    return *this;
}

Intf<IDataList> TReply::List() const { return HasList && !FailureText ? NewDataList(Records, ErrorText) : nullptr; }

TBroker::TBroker() {
    const TBrokerElement root = TBrokerElement::Load();
    for (const TBrokerElement& account : root.Children("Account")) {
        account.Allow({"Number", "Password", "CommPassword"}, {"Record", "State", "Order"});
        TBrokerAccount& added =
            AddAccount(account.Required("Number"), account.Required("Password"), account.AttributesOf("Record"));
        added.CommPassword = account.Optional("CommPassword");
        added.State = account.AttributesOf("State");
        for (const TBrokerElement& order : account.Children("Order")) added.Orders.push_back(ReadOrder(order));
    }
    for (const TBrokerElement& answer : root.Children("Answer")) {
        TScript& script = FScripts[answer.Number("Request")];
        script.Replies.push_back(ReadReply(answer));
        script.FromFile = true;
    }
}

TReply& TBroker::Answers(int number, TFieldList values) {
    const std::lock_guard lock(FLock);
    TScript& script = FScripts[number];
    if (script.FromFile) script = {};
    return script.Replies.emplace_back(TReply{.Values = std::move(values)});
}

void TBroker::Lacks(int number) {
    const std::lock_guard lock(FLock);
    FLacking.insert(number);
}

void TBroker::HandsOutBare(int number) {
    const std::lock_guard lock(FLock);
    FBare.insert(number);
}

bool TBroker::Offers(int number) const {
    const std::lock_guard lock(FLock);
    return !FLacking.contains(number);
}

bool TBroker::IsBare(int number) const {
    const std::lock_guard lock(FLock);
    return FBare.contains(number);
}

TBrokerAccount& TBroker::AddAccount(const String& number, const String& password, TFieldList record) {
    const std::lock_guard lock(FLock);
    if (!record.Has("fund_account")) record.Set("fund_account", number);
    const auto same = std::ranges::find(FAccounts, number, &TBrokerAccount::Number);
    return (same == FAccounts.end() ? FAccounts.emplace_back() : *same) = {number, password, {}, std::move(record)};
}

TBrokerAccount* TBroker::FindAccount(const String& numberOrClientId) {
    const std::lock_guard lock(FLock);
    if (numberOrClientId.IsEmpty()) return nullptr;
    const auto clientId = [](const TBrokerAccount& account) { return account.Record["client_id"]; };
    auto found = std::ranges::find(FAccounts, numberOrClientId, &TBrokerAccount::Number);
    if (found == FAccounts.end()) found = std::ranges::find(FAccounts, numberOrClientId, clientId);
    return found == FAccounts.end() ? nullptr : &*found;
}

std::vector<TBrokerAccount> TBroker::AllAccounts() const {
    const std::lock_guard lock(FLock);
    return {FAccounts.begin(), FAccounts.end()};
}

TSentRequest TBroker::Last(int number) const {
    const std::vector<TSentRequest> all = All(number);
    return all.empty() ? TSentRequest() : all.back();
}

std::vector<TSentRequest> TBroker::All(int number) const {
    const std::lock_guard lock(FLock);
    std::vector<TSentRequest> all = FReceived;
    std::erase_if(all, [&](const TSentRequest& request) { return request.Number != number; });
    return all;
}

std::vector<int> TBroker::Numbers() const {
    const std::lock_guard lock(FLock);
    std::vector<int> numbers;
    for (const TSentRequest& request : FReceived) numbers.push_back(request.Number);
    return numbers;
}

void TBroker::ForgetRequests() {
    const std::lock_guard lock(FLock);
    FReceived.clear();
}

TReply TBroker::Serve(const TSentRequest& request, const Intf<IAsyncTCPClient>& connection) {
    const THostTimer timer;
    const auto isOpen = [&] { return connection ? connection->IsConnected() : Network().OpenCount() > 0; };
    if (isOpen()) {
        Transcript().Record(MaskedEvent(request));
        TReply reply = Receive(request);
        reply.Wait.DelayMs += LatencyMs;
        reply.Wait.Run(isOpen);
        if (isOpen()) return reply;
    }
    RecordCall("NotConnected", {{"request", IntToStr(request.Number)}});
    return TReply().Fails(kNotConnectedErrorNo, kNotConnectedText);
}

TReply TBroker::Receive(const TSentRequest& request) {
    const std::lock_guard lock(FLock);
    FReceived.push_back(request);

    TReply reply;
    if (TScript& script = FScripts[request.Number]; !script.Replies.empty()) {
        script.Next = std::min(script.Next + 1, script.Replies.size());
        reply = script.Replies[script.Next - 1];
    }
    if (!reply.FailureText && !reply.ErrorText) CheckPasswords(request, reply);
    if (!reply.HasRecords) reply.Records.clear();
    if (OnReply) OnReply(request, reply);
    return reply;
}

void TBroker::CheckPasswords(const TSentRequest& request, TReply& reply) {
    switch (request.Number) {
        case reqTradeLogin:
        case reqFuturesLogin:
        case reqTellerLogin:
        case reqPreLogin:
        case reqAuthLogin:
        case reqAccountLookup:
        case reqTokenSync: return AnswerLogin(request, reply);
        case reqTokenAuth:
        case reqTokenAuthSession: return CheckTokenLogin(request, reply);
        case reqPasswordChange: return ChangePassword(request, reply);
    }
}

void TBroker::AnswerLogin(const TSentRequest& request, TReply& reply) {
    const TBrokerAccount* account = FindAccount(request["account_content"]);
    if (!account || !PasswordsMatch(request, *account)) return RefusePassword(reply);
    TFieldList record = account->Record;
    record.SetAll(FirstRecord(reply));
    FirstRecord(reply) = record;
    if (request.Account) {
        TAccountState& state = Inspect(request.Account);
        state.SetAll(account->State);
        if (!account->Orders.empty()) state.Orders = account->Orders;
    }
}

void TBroker::CheckTokenLogin(const TSentRequest& request, TReply& reply) {
    if (!reply.Values.Has("errno")) reply.Values.Set("errno", "0");
    if (!request.Has("userpassword")) return;  // it asks for a challenge code
    const TBrokerAccount* account = FindAccount(request["account"]);
    if (!account || request.Decrypted("userpassword") != account->Password)
        reply = {.Values = {{"errno", kTokenLoginFailed}}, .Wait = reply.Wait};
}

void TBroker::ChangePassword(const TSentRequest& request, TReply& reply) {
    TBrokerAccount* account = FindAccount(request["fund_account"]);
    if (!account) return RefusePassword(reply);
    String& password = request["password_type"] == kCommPasswordType ? account->CommPassword : account->Password;
    if (!password.IsEmpty() && request.Decrypted("old_password") != password) return RefusePassword(reply);
    password = request.Decrypted("new_password");
}

TBroker& Broker() { return Session<TBroker>(); }

}  // namespace host
