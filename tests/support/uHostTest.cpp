#include "tests/support/uHostTest.h"

#include <filesystem>
#include <set>

#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "host/libs/uUpdater.h"
#include "runtime/base/uText.h"

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const String& name) { return static_cast<const wchar_t*>(Wide(name)); }

std::set<fs::path> EntriesOf(const fs::path& folder) { return {fs::directory_iterator(folder), {}}; }

void RemoveWhatTestsWrote() {
    const fs::path folder = PathOf(host::AppFolder());
    static const std::set<fs::path> installed = EntriesOf(folder);
    std::error_code stillLoaded;
    for (const fs::path& entry : EntriesOf(folder)) {
        if (!installed.contains(entry)) fs::remove_all(entry, stillLoaded);
    }
}

}  // namespace

TExampleFolder::TExampleFolder(const String& example) {
    host::EndSession();
    RemoveWhatTestsWrote();
    const fs::path folder = PathOf(host::AppFolder());
    for (const fs::path& entry : EntriesOf(folder / L"examples" / PathOf(example))) {
        fs::remove_all(folder / entry.filename());
        fs::copy(entry, folder / entry.filename(), fs::copy_options::recursive);
    }
}

TExampleFolder::~TExampleFolder() {
    host::EndSession();
    RemoveWhatTestsWrote();
}

HostTest::HostTest(const String& example) : FFolder(example) {
    user.SetScripted(true);
    host::Container();
}

void HostTest::Set(const String& key, const String& value) { host::OverrideSetting(key, value); }

void HostTest::SetOnly(int cellId, const String& key, const String& value) {
    host::OverrideSetting(key, value, cellId);
}

Intf<IAccount> HostTest::NewAccount(int cellId) {
    const Intf<IAccount> account = host::Accounts()->NewAccount();
    const Intf<IAccountParam> param = account->GetParam();
    param->SetCellId(cellId);
    account->SetBranchNo(param->GetDefaultBranchNo());
    account->SetServerId(param->GetDefaultServerId());
    account->SetAccountTypeCode("ZJ");
    return account;
}

Intf<IAccount> HostTest::LoggedInAccount(int cellId) {
    const host::TBrokerAccount& known = *host::Broker().FindAccount(kAccountNo);
    const Intf<IAccount> account = NewAccount(cellId);
    account->SetLoginAccount(kAccountNo);
    account->SetFundAccount(kAccountNo);
    account->SetClientId(known.Record["client_id"]);
    account->SetClientName(known.Record["client_name"]);
    account->SetPassword(host::MemoryCipher()->Encrypt(known.Password));
    account->SetConnection(host::NewOpenConnection());
    account->SetLoggedIn(true);
    host::Accounts()->SetCurrentAccount(account);
    return account;
}

void HostTest::AnswerEveryStep() const {
    host::OverrideList("ConfigFileUpdate", R"(<Item text="Menu.xml" Path="Params\Menu.xml"/>)");
    host::Updater().VersionMark = "another";
    broker.Answers(reqTokenAuth, {{"errno", "0"}});
    broker.Answers(reqRiskInfoQuery).Record({{"op_flag", "0"}});
    broker.Answers(reqTradeLogin)
        .Long("globalnotices", "text")
        .Record({{"login_date", "20240301"},
                 {"check_client_ver", "1"},
                 {"checkClient_OpFlag", "1"},
                 {"safety_restricted_action", "1"},
                 {"safety_restricted_info", "restricted"},
                 {"initPasswd_flag", "1"},
                 {"password_state", "2"},
                 {"password_alert_info", "ageing"}});
}

TStringArray HostTest::Seen(const String& kind) const {
    TStringArray subjects;
    for (const host::TEvent& event : transcript.Events(kind)) subjects.push_back(event.Subject);
    return subjects;
}

ModuleTest::ModuleTest(const String& example) : HostTest(example), FModule(host::AppFolder() + kLoginLibrary) {
    if (!FModule) RaiseLastOSError("Loading Login.dll");
}

ModuleTest::~ModuleTest() {
    Export(api::ClearSingletons)();
    // The host may still hold objects whose code is in the module.
    host::EndSession();
}
