// The fixture of the login process: the example's account, ready to log in through LoginIntf.
#pragma once

#include <functional>

#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uPrinters.h"

// Stands in for a login window's status line.
class TProgressLog : public TInterfacedPersistent<IProcessControl> {
public:
    void SetProcessText(ILoginProcess*, int, const String& text) override {
        Texts.push_back(text);
        if (OnText) OnText(text);
    }
    void Reserved1() override {}
    void Reserved2(intptr_t) override {}

    TStringArray Texts;
    std::function<void(const String&)> OnText;
};

class ProcessTest : public ModuleTest {
protected:
    ProcessTest() { Prepare(); }

    // Starts over with a new account, which becomes the current one, and a new process.
    void Prepare(int cellId = kStockCellId, const String& accountNo = kAccountNo, const String& password = kPassword) {
        Prepare(NewAccount(cellId), accountNo, password);
    }

    void Prepare(const Intf<IAccount>& newAccount, const String& accountNo = kAccountNo,
                 const String& password = kPassword) {
        account = newAccount;
        account->SetLoginAccount(accountNo);
        host::Accounts()->SetCurrentAccount(account);
        Export(api::LoginIntf)(process);
        process->SetAccount(account);
        process->SetContentType("0");
        process->SetPassword(Encrypted(password));
        process->SetProcessControl(&progress);
    }

    // The example's account, already logged in, and a new process for it.
    void PrepareReLogin() { Prepare(LoggedInAccount(), kAccountNo, "not the account's password"); }

    // A teller whom the broker knows.
    void PrepareTeller(const String& tellerNo = "9001") {
        broker.AddAccount(tellerNo, kPassword);
        Prepare(kStockCellId, tellerNo);
        account->SetAccountTypeCode("GYH");
    }

    void UseSecType(TSecType type, const String& code = {}) {
        account->SetSecType(type);
        process->SetSecType(type);
        process->SetSecurityCode(code);
        process->SetEntrustSafety(EntrustSafetyOf(type));
    }

    // What the account holds, by the name of the property: Held("AccountKey").
    String Held(const String& property) const { return host::Inspect(account)[property]; }
    String LoginValue(const String& name) const { return account->GetLoginValues()->GetValue(name); }
    bool IsConnected() const { return account->GetConnection()->IsConnected(); }
    std::vector<host::TEvent> Calls(const String& operation) const { return transcript.Events("call", operation); }

    // The sites that were dialled so far.
    TStringArray Dialled() const { return Seen("connect"); }
    // The names of the typed setters of the last trade-login request, in the order of their calls.
    TStringArray TypedSetters() const {
        TStringArray names;
        for (const auto& [name, value] : broker.Last(reqTradeLogin).Typed) names.push_back(name);
        return names;
    }

    // To and from the form in which secrets are kept in memory.
    static String Encrypted(const String& plain) { return host::MemoryCipher()->Encrypt(plain); }
    static String Decrypted(const String& cipher) { return host::MemoryCipher()->Decrypt(cipher); }

    TProgressLog progress;
    Intf<IAccount> account;
    Intf<ILoginProcess> process;
};

// Expects each named text in what `read` gives for that name.
template <class Read>
void ExpectFields(const host::TFieldList& expected, Read read) {
    for (const auto& [name, value] : expected) EXPECT_EQ(read(name), value) << name;
}
