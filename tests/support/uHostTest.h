// The fixtures that give a test a fresh reference host, and the real Login.dll in it.
#pragma once

#include <gmock/gmock.h>

#include "frame/intf/uLibraryNames.h"
#include "frame/intf/uModuleExports.h"
#include "host/libs/uAccounts.h"
#include "host/libs/uBroker.h"
#include "host/libs/uConnections.h"
#include "host/libs/uDataLists.h"
#include "host/libs/uSession.h"
#include "host/libs/uTranscript.h"
#include "host/libs/uUser.h"
#include "runtime/base/uException.h"
#include "tests/support/uPrinters.h"

// The account of the standard example.
inline constexpr char kAccountNo[] = "10001234";
inline constexpr char kPassword[] = "Trade.123";
inline constexpr int kStockCellId = 1;

// Makes the program's folder a fresh copy of an example, and ends the host's session when it goes.
class TExampleFolder {
public:
    explicit TExampleFolder(const String& example);
    TExampleFolder(const TExampleFolder&) = delete;
    TExampleFolder& operator=(const TExampleFolder&) = delete;
    ~TExampleFolder();

private:
    TComScope FCom;
};

// The host with its container open and a scripted user. It is set up before, and ends after, the members of a derived
// fixture, so those may hold the host's and the module's objects.
class HostTest : public testing::Test {
    TExampleFolder FFolder;  // before the references into the session

protected:
    explicit HostTest(const String& example = "standard");

    // Overrides a setting, in every cell and in the system parameters.
    static void Set(const String& key, const String& value);
    // Overrides a setting in one place alone: a cell, the system parameters (kSystemCellId) or a parameter object
    // without a cell (kNoCellId). For a setting that the module must read from that place.
    static void SetOnly(int cellId, const String& key, const String& value);
    // A new account of the manager, in a cell.
    static Intf<IAccount> NewAccount(int cellId = kStockCellId);
    // The example's account as a login leaves it: connected, logged in and current.
    static Intf<IAccount> LoggedInAccount(int cellId = kStockCellId);
    // The subjects of the transcript's events of one kind, in order: Seen("box"), Seen("connect").
    TStringArray Seen(const String& kind) const;
    // Gives the steps that a trade login may switch on something to act on: a configuration file and a version to
    // update, a passed token and risk check, and a login answer that asks for the client check, restricts the
    // account's safety and wants a new password.
    void AnswerEveryStep() const;

    host::TTranscript& transcript = host::Transcript();
    host::TBroker& broker = host::Broker();
    host::TNetwork& network = host::Network();
    host::TUser& user = host::User();
};

// Each test loads Login.dll anew, and shuts it down as a host does.
class ModuleTest : public HostTest {
protected:
    explicit ModuleTest(const String& example = "standard");
    ~ModuleTest() override;

    // Export(api::LoginIntf)(process);
    template <class Description>
    typename Description::Function* Export(const Description& description) const {
        return Require(FModule.Handle(), description, kLoginLibrary);
    }

private:
    TLibrary FModule;
};
