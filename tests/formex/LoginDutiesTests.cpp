// The first duties after an extended login: binding the account to the member's open id, the login record for the
// security scanner, the hand-over to automatic trading and the payment certificate's expiry.
#include "formex/uAutoTradeStart.h"
#include "formex/uCertExpiry.h"
#include "formex/uLoginRecord.h"
#include "formex/uOpenIdBinding.h"
#include "host/libs/uAutoTrade.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uCiphers.h"
#include "host/libs/uLoader.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "runtime/base/uSystem.h"
#include "tests/formex/uDutyTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class OpenIdBinding : public DutyTest {
protected:
    // The member is an account of its own, apart from the one being bound. It brings the open id
    // and the connection. It is declared further down but already created when this body runs.
    OpenIdBinding() {
        member->SetOpenId("open-id-7");
        member->SetConnection(host::NewOpenConnection());
    }

    const Intf<IAccount> member = NewAccount();
};

TEST_F(OpenIdBinding, TellsTheServerTheAccountOfEachBusiness) {
    // The cell id of the bound account selects app_type, and is itself sent as broker_id: cell 3
    // gives "20" and "3".
    const struct {
        int CellId;
        const char* AppType;
    } kinds[] = {{1, "11"}, {2, "12"}, {3, "20"}, {4, "30"}};
    for (const auto& [cellId, appType] : kinds) {
        const Intf<IAccount> bound = LoggedInAccount(cellId);
        ASSERT_TRUE(BindOpenIdAccount(member, bound, owner));
        const host::TSentRequest sent = broker.Last(reqOpenIdBind);
        // The request travels on the member's account, while its fields describe the bound one.
        EXPECT_EQ(sent.Account, member);
        EXPECT_EQ(sent["app_type"], appType);
        EXPECT_EQ(sent["broker_id"], IntToStr(cellId));
    }
    // This is the request of the loop's last round, cell 4. The fields checked here do not depend
    // on the cell.
    const host::TSentRequest sent = broker.Last(reqOpenIdBind);
    for (const auto& [field, value] : {std::pair{"qn_openid", "open-id-7"},
                                       {"inst_id", "QNITP"},
                                       {"app_id", "0"},
                                       {"app_client_id", "80001234"},
                                       {"app_account_type", "0"},
                                       {"app_account", kAccountNo},
                                       {"account_status", "1"}})
        EXPECT_EQ(sent[field], value) << field;

    // The fund business has the type "00", set here through BusinessKind instead of a cell id.
    host::Inspect(account).Set("BusinessKind", IntToStr(bkFund));
    ASSERT_TRUE(BindOpenIdAccount(member, account, owner));
    EXPECT_EQ(broker.Last(reqOpenIdBind)["app_type"], "00");
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

// The two answers are used up in order, and the box shows the text that came with each. A missing
// request or a null member also yields false, but without a box, so the count stays at two.
TEST_F(OpenIdBinding, ARefusalOrNoAnswerIsToldAndStopsTheLogin) {
    broker.Answers(reqOpenIdBind).Refuses("该账号已绑定其他会员");
    broker.Answers(reqOpenIdBind).Fails(-1, "请求超时");
    EXPECT_FALSE(BindOpenIdAccount(member, account, owner));
    EXPECT_FALSE(BindOpenIdAccount(member, account, owner));
    EXPECT_THAT(OwnedBoxes(), ElementsAre("该账号已绑定其他会员", "请求超时"));

    broker.Lacks(reqOpenIdBind);
    EXPECT_FALSE(BindOpenIdAccount(member, account, owner));
    EXPECT_FALSE(BindOpenIdAccount(nullptr, account, owner));
    EXPECT_EQ(user.Boxes().size(), 2u);
}

class LoginRecord : public DutyTest {
protected:
    static constexpr char kKey[] = "SOFTWARE\\ScanRecord";

    // These settings feed the record: the organization id names the registry value that holds the
    // day, the broker's clock gives that day, and the current site gives the value "IP". The key
    // is deleted beforehand too, because the registry outlives a run that ended before its
    // destructor.
    LoginRecord() {
        Set("OrganizationId", "QL0001");
        broker.Time = EncodeDate(2030, 1, 2);
        account->SetCurrentSite(account->GetParam()->GetTradeServers()->GetItem(1));
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kKey);
    }
    ~LoginRecord() override {
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kKey);
        DeleteFile(file);
    }

    // The key is opened anew for each reading, so the value is what the registry holds at that
    // moment.
    static String Value(const String& name) {
        return TRegistryKey(HKEY_LOCAL_MACHINE, kKey, TRegistryKey::Access::Read).ReadString(name);
    }

    // The file lies beside the running module and differs from it only in the extension.
    const String file = ChangeFileExt(ModuleFileName(), ".wb");
};

TEST_F(LoginRecord, KeepsTheDayAndTheSiteOnceADay) {
    // The first line names the key below SOFTWARE; the second line has no effect.
    WriteFileBytes(file, "ScanRecord\r\nsecond line\r\n");
    WriteLoginRecord(account);
    EXPECT_EQ(Value("QL0001"), "20300102");
    EXPECT_EQ(Value("IP"), host::Md5Of("深圳主站"));

    // The same day, on another site: the day's record stays as it is.
    account->SetCurrentSite(account->GetParam()->GetTradeServers()->GetItem(0));
    WriteLoginRecord(account);
    EXPECT_EQ(Value("IP"), host::Md5Of("深圳主站"));
    // With a new day both values are replaced, so the site changes only now.
    broker.Time = EncodeDate(2030, 1, 3);
    WriteLoginRecord(account);
    EXPECT_EQ(Value("QL0001"), "20300103");
    EXPECT_EQ(Value("IP"), host::Md5Of("上海主站"));
}

// Neither a missing file nor one with an empty first line leads to a record, even if a later line
// holds the name.
TEST_F(LoginRecord, NeedsAFileThatNamesTheKey) {
    WriteLoginRecord(account);
    WriteFileBytes(file, "\r\nScanRecord\r\n");
    WriteLoginRecord(account);
    EXPECT_FALSE(TRegistryKey(HKEY_LOCAL_MACHINE, kKey, TRegistryKey::Access::Read).IsOpen());
    // An empty name would lead to SOFTWARE itself, so this checks that no value was written there.
    EXPECT_EQ(TRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE", TRegistryKey::Access::Read).ReadString("QL0001"), "");
}

// Nothing is called until the library knows the fund account. Then the start comes before the
// attach, and the attach, being the last call, carries the account number. Without the library the
// duty ends with no call.
TEST_F(DutyTest, AutoTradeLearnsTheAccountThatItKnows) {
    StartAutoTradeFor(account);
    EXPECT_THAT(Seen("call"), IsEmpty());

    host::AutoTrade().FundAccounts = {kAccountNo};
    StartAutoTradeFor(account);
    EXPECT_THAT(Seen("call"), ElementsAre("AutoTradeStart", "AutoTradeAttach"));
    EXPECT_EQ(transcript.Events("call").back().Fields["account"], kAccountNo);

    transcript.Clear();
    host::Withhold(kAutoTradeLibrary);
    StartAutoTradeFor(account);
    EXPECT_THAT(Seen("call"), IsEmpty());
}

class CertExpiry : public DutyTest {
protected:
    CertExpiry() {
        Set("UpdateCertCheck", "1");
        Set("UpdateCertAddr", "https://cert.broker.example/update");
        Set("CertServicePhone", "400-000-0000");
    }

    // The addresses come in the order of the calls, and the list is empty if no update was
    // started.
    TStringArray Updates() const {
        TStringArray addresses;
        for (const host::TEvent& call : transcript.Events("call", "DoCertUpdate"))
            addresses.push_back(call.Fields["address"]);
        return addresses;
    }
};

// -1 stands for a failed query, and the library's last error is appended to the text. 0 means
// expired, 29 still asks the user, and 30 is the first value tested that stays silent.
TEST_F(CertExpiry, WarnsByTheDaysLeft) {
    host::Certificates().LastError = "未找到证书";
    // Declining keeps the case of 29 days from starting an update.
    user.Answers("证书即将过期", IDNO);
    const struct {
        int Days;
        const char* Box;  // empty for none
    } cases[] = {
        {-1, "获取证书有效时间失败!未找到证书"},
        {0, "您的支付中介专用数字证书已过期,请拨打400-000-0000,联系澜行客服进行更新!"},
        {29, "证书即将过期,剩余时间29天,是否马上升级?"},
        {30, ""},
    };
    for (const auto& [days, box] : cases) {
        SCOPED_TRACE(days);
        // Clearing leaves only the boxes of the current case to compare.
        transcript.Clear();
        host::Certificates().UsbValidDays = days;
        CheckCertExpiry(account);
        EXPECT_EQ(Join(user.Boxes(), "|"), box);
    }
}

// One day left is within the warning range, so the answer alone decides whether the update starts.
// With UpdateCertCheck at "0" the same certificate causes neither a box nor a call.
TEST_F(CertExpiry, UpdatesWhenTheUserAgrees) {
    host::Certificates().UsbValidDays = 1;
    user.Answers("证书即将过期", IDNO);
    CheckCertExpiry(account);
    EXPECT_THAT(Updates(), IsEmpty());
    user.Answers("证书即将过期", IDYES);
    CheckCertExpiry(account);
    EXPECT_THAT(Updates(), ElementsAre("https://cert.broker.example/update"));
    EXPECT_EQ(transcript.Events("call", "DoCertUpdate").front().Fields["force"], "0");

    transcript.Clear();
    Set("UpdateCertCheck", "0");
    CheckCertExpiry(account);
    EXPECT_THAT(transcript.Events(), IsEmpty());
}

}  // namespace
