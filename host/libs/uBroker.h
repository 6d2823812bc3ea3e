// The simulated broker: it checks the passwords that it is sent and answers each request by its number.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "frame/intf/uAccountIntf.h"
#include "frame/intf/uFunctionNumbers.h"
#include "host/libs/uConnections.h"
#include "host/libs/uPendingOrders.h"
#include "host/libs/uTranscript.h"

namespace host {

inline constexpr char kWrongPasswordText[] = "账号或密码错误";
inline constexpr int kNotConnectedErrorNo = -1;
inline constexpr char kNotConnectedText[] = "与服务器的连接已断开";

// A request as the broker received it.
struct TSentRequest {
    int Number = 0;
    // The typed setters, by their names in snake case: account_content, password, new_password, param1, file_crc32...
    TFieldList Typed;
    TFieldList Fields;
    TFieldList Values;
    TFieldList LongValues;
    Intf<IAccount> Account;  // null when it was given none

    explicit operator bool() const { return Number != 0; }
    // Whichever way it was set.
    bool Has(const String& name) const;
    String operator[](const String& name) const;
    String Decrypted(const String& name) const;  // of a field that went through the password encryption
};

// One answer. The typed getters of a request read the value of their name in snake case (upgrade_text, result_code,
// config_crc, end_flag, data...), and those of a configuration-file row the record's field (file_name, need_update...).
struct TReply {
    TFieldList Values;
    TFieldList LongValues;
    std::vector<TFieldList> Records;
    std::optional<String> ErrorText;    // the answer carries an error
    std::optional<String> FailureText;  // no answer arrives
    int FailureNo = 0;
    bool HasList = true;  // also HasAnswer of a configuration-file request
    bool HasRecords = true;
    TWait Wait;

    // The first record of a login is laid over the account's own.
    TReply& Record(TFieldList fields);
    TReply& Long(const String& name, const String& text);
    // A long value of rows parted by byte 2 and fields parted by byte 1, under a row of the first record's names.
    TReply& Table(const String& name, const std::vector<TFieldList>& rows);
    TReply& RedirectsTo(const String& siteName);
    TReply& Refuses(const String& text, const String& errorNo = "-1");
    TReply& Fails(int number, const String& text);
    TReply& WithoutList();
    TReply& WithoutRecords();
    TReply& During(std::function<void()> hook);
    TReply& Delayed(int milliseconds);

    Intf<IDataList> List() const;  // null when no answer arrives, or one without a list
};

struct TBrokerAccount {
    String Number;
    String Password;
    String CommPassword;  // not checked when empty
    TFieldList Record;    // of its login answer
    // What the core-object library keeps for the account once it logs in (host::Inspect), and its pending orders.
    TFieldList State;
    std::vector<TPendingOrder> Orders;
};

// Starts with what Broker.xml says. Each request is a "request" event named for its number. Safe on any thread.
class TBroker {
public:
    TBroker();

    // Adds an answer. They are given in order and the last one repeats; the first takes the place of the file's. A
    // request without any gets an empty success.
    //
    //     broker.Answers(reqTradeLogin).Record({{"op_flag", "3"}}).During([&] { process->CancelLogin(); });
    TReply& Answers(int number, TFieldList values = {});
    // The host hands out no such request.
    void Lacks(int number);
    // The host hands out such a request bare: it answers to no interface but IUnknown, and when its last reference goes
    // it is a "call" event "ReleaseBareItem".
    void HandsOutBare(int number);
    // Replaces an account of the same number. The record's fund_account is the number unless it says otherwise.
    TBrokerAccount& AddAccount(const String& number, const String& password, TFieldList record = {});
    TBrokerAccount* FindAccount(const String& numberOrClientId);
    std::vector<TBrokerAccount> AllAccounts() const;

    TSentRequest Last(int number) const;  // false and empty when there was none
    std::vector<TSentRequest> All(int number) const;
    std::vector<int> Numbers() const;  // of every request so far, in order
    // Drops the requests received so far, and with them the accounts that they keep alive.
    void ForgetRequests();

    bool Offers(int number) const;
    bool IsBare(int number) const;
    // Fails when the connection is closed, before or during the wait. Without a connection any open one will do.
    TReply Serve(const TSentRequest& request, const Intf<IAsyncTCPClient>& connection);

    std::optional<TDateTime> Time;  // the server's; the local time unless set
    int LatencyMs = 0;              // added to the wait of every answer, as a distant server takes
    // Sees each reply last, under the broker's lock, and may change it: a test damages answers here.
    std::function<void(const TSentRequest&, TReply&)> OnReply;

private:
    struct TScript {
        std::deque<TReply> Replies;
        size_t Next = 0;
        bool FromFile = false;
    };

    TReply Receive(const TSentRequest& request);
    void CheckPasswords(const TSentRequest& request, TReply& reply);
    void AnswerLogin(const TSentRequest& request, TReply& reply);
    void CheckTokenLogin(const TSentRequest& request, TReply& reply);
    void ChangePassword(const TSentRequest& request, TReply& reply);

    mutable std::recursive_mutex FLock;
    std::deque<TBrokerAccount> FAccounts;
    std::map<int, TScript> FScripts;
    std::set<int> FLacking;
    std::set<int> FBare;
    std::vector<TSentRequest> FReceived;
};

TBroker& Broker();

}  // namespace host
