// The certificates of a USB key in the extended window: read by the timer while the window is open, shown by the
// cell's rule, chosen for the login, and remembered for the account after an activation.
#include "tests/formex/uExWindowTest.h"

#include "host/libs/uAccounts.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uParams.h"
#include "runtime/ui/uStringGrid.h"

namespace {

constexpr char kCertPassword[] = "Key.4321";
// The example's key type, and subjects that name the account in their second field.
constexpr char kKeyType[] = "QLUSB";
const host::TUsbCertificate kZhang{kKeyType, "id-zhang", "张三_10001234_QL"};
const host::TUsbCertificate kLi{kKeyType, "id-li", "李四_10005678_QL"};

class UsbKeyWindow : public ExWindowTest {
protected:
    UsbKeyWindow() : ExWindowTest("gm") { Set("GM_GEER", "0"); }

    TComboBox& KeyList() { return driver.Get<TComboBox>("cbUsbKeyList"); }
    void TypeSecrets() {
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", kCertPassword);
    }

    // The account logged in with that certificate of the key.
    static TCertInfo ExpectKeyCertificate(const Intf<IAccount>& account, const host::TUsbCertificate& certificate) {
        const TCertInfo cert = account->GetCertInfo();
        EXPECT_EQ(cert.CAName, "usbkey");
        EXPECT_EQ(cert.CertFile, certificate.Identifier);
        EXPECT_EQ(cert.KeyFile, kKeyType);
        return cert;
    }

    std::vector<host::TUsbCertificate>& key = host::Certificates().UsbKey;
};

TEST_F(UsbKeyWindow, KeyInsertedAndRemovedWhileOpenSwitchesTheLayoutScreenshot) {
    Set("AutoCheckUsbKey", "1");
    const TLoginReturn returned = Converse([&] {
        EXPECT_FALSE(KeyList().Visible());
        key = {kZhang};
        driver.WaitFor("the key's certificate", [&] { return KeyList().Visible(); });
        EXPECT_EQ(KeyList().Text(), "QL_张三_10001234");
        EXPECT_EQ(TextOf("edtAccount"), kAccountNo);
        EXPECT_FALSE(driver.Get("cbAccountType").Visible());
        EXPECT_FALSE(driver.Get("edtAccount").Enabled());

        key.clear();
        driver.WaitFor("the normal layout", [&] { return !KeyList().Visible(); });
        EXPECT_TRUE(driver.Get("cbAccountType").Visible());
        EXPECT_TRUE(driver.Get("edtAccount").Enabled());
        EXPECT_EQ(KeyList().ItemCount(), 0);

        key = {kLi, kZhang};
        driver.WaitFor("both certificates", [&] { return KeyList().ItemCount() == 2; });
        EXPECT_EQ(KeyList().ItemIndex(), 0);
        driver.Choose("cbUsbKeyList", "QL_张三_10001234");
        EXPECT_EQ(TextOf("edtAccount"), kAccountNo);
        driver.Screenshot(*window.Get(), "extended-usbkey");
        key.push_back({kKeyType, "id-wang", "王五_10009999_QL"});
        driver.WaitFor("the third certificate", [&] { return KeyList().ItemCount() == 3; });
        EXPECT_EQ(KeyList().Text(), "QL_张三_10001234");
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    const Intf<IAccount> account = host::Accounts()->GetCurrentAccount();
    ExpectKeyCertificate(account, kZhang);
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
}

TEST_F(UsbKeyWindow, ListWithoutAChoiceFailsTheInputCheck) {
    Set("AutoCheckUsbKey", "1");
    key = {kZhang};
    const TLoginReturn returned = Converse([&] {
        driver.WaitFor("the key's certificate", [&] { return KeyList().Visible(); });
        KeyList().SetItemIndex(TComboBox::kNoItem);
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitFor("the warning", [&] { return user.Saw("请选择证书"); });
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_TRUE(broker.All(reqTradeLogin).empty());
}

// How the list shows a subject, and which field of that is the account.
struct TDisplayCase {
    const char* Combine;
    const char* AccountSegment;
    const char* Shown;
};

class UsbKeyDisplay : public UsbKeyWindow, public testing::WithParamInterface<TDisplayCase> {};

TEST_P(UsbKeyDisplay, FollowsTheCellsRule) {
    Set("AutoCheckUsbKey", "1");
    Set("CNSegmentCombine", GetParam().Combine);
    Set("CNAccountSegment", GetParam().AccountSegment);
    key = {kZhang};
    Converse([&] {
        driver.WaitFor("the key's certificate", [&] { return KeyList().Visible(); });
        EXPECT_EQ(KeyList().Text(), GetParam().Shown);
        EXPECT_EQ(TextOf("edtAccount"), kAccountNo);
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
}

INSTANTIATE_TEST_SUITE_P(Table, UsbKeyDisplay,
                         testing::Values(TDisplayCase{"", "2", "张三_10001234_QL"},
                                         TDisplayCase{"3,1,2", "3", "QL_张三_10001234"},
                                         // 0 ends the list; a segment that is no number is the first.
                                         TDisplayCase{"2,0,1", "x", "10001234"}));

// A key of two certificate types, listed by either key of the cell. The chosen certificate's type is the login's key
// file and certificate type, and the cell keeps the types as the broker gave them: the next window offers both again,
// and a save stores none in their place.
struct TKeyTypesCase {
    const char* Name;
    const char* Key;  // that lists both types
    host::TUsbCertificate Chosen;
    const char* Shown;
};

const host::TUsbCertificate kWangGm{"QLGM", "id-gm", "王五_10001234_GM"};

const TKeyTypesCase kKeyTypesCases[] = {
    {"InTheKeyType", "MobileCertType", kZhang, "QL_张三_10001234"},
    {"InTheirOwnKey", "MultiMobileCertType", kWangGm, "GM_王五_10001234"},
};

class UsbKeyTypes : public UsbKeyWindow, public testing::WithParamInterface<TKeyTypesCase> {
protected:
    static String Types(const String& key) { return host::NewAccountParam()->GetParamValue(key); }
};

TEST_P(UsbKeyTypes, ChosenTypeLogsInAndTheCellKeepsItsTypes) {
    const TKeyTypesCase& c = GetParam();
    Set("AutoCheckUsbKey", "1");
    Set(c.Key, "QLGM;QLUSB");
    const String configured[] = {Types("MobileCertType"), Types("MultiMobileCertType")};
    key = {kZhang, kWangGm};
    TCertInfo used;
    String usedType;
    broker.Answers(reqTradeLogin).During([&] {
        const Intf<IAccount> account = host::Accounts()->GetCurrentAccount();
        used = account->GetCertInfo();
        usedType = account->GetCertType();
    });
    const TLoginReturn returned = Converse([&] {
        driver.WaitFor("both certificates", [&] { return KeyList().ItemCount() == 2; });
        EXPECT_EQ(KeyList().Text(), "GM_王五_10001234");  // the types in their order
        driver.Choose("cbUsbKeyList", c.Shown);
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(used.CertFile, c.Chosen.Identifier);
    EXPECT_EQ(used.KeyFile, c.Chosen.CertType);
    EXPECT_EQ(usedType, c.Chosen.CertType);
    const auto keyStates = transcript.Events("call", "QN_GetKeyState");  // whether the key is used for the first time
    ASSERT_EQ(keyStates.size(), 1u);
    EXPECT_EQ(keyStates[0].Fields["certType"], c.Chosen.CertType);

    Converse([&] {
        driver.WaitFor("the key's certificates", [&] { return KeyList().Visible(); });
        EXPECT_EQ(KeyList().ItemCount(), 2);
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(Types("MobileCertType"), configured[0]);
    EXPECT_EQ(Types("MultiMobileCertType"), configured[1]);
    host::NewAccountParam()->SaveParams();
    EXPECT_FALSE(ReadFileBytes(host::ParamFolder() + host::kUserFile).value_or("").Contains("MobileCertType"));
}

INSTANTIATE_TEST_SUITE_P(, UsbKeyTypes, testing::ValuesIn(kKeyTypesCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Another key, or the same one plugged in again, may list the same certificates in another order between two reads:
// the list stays as it is, and the login takes the certificate that the chosen item names.
TEST_F(UsbKeyWindow, ReorderedKeyLogsInWithTheChosenCertificate) {
    Set("AutoCheckUsbKey", "1");
    key = {kLi, kZhang};
    const auto reads = [&] { return transcript.Events("call", "QN_USB_GetCertContext").size(); };
    const TLoginReturn returned = Converse([&] {
        driver.WaitFor("both certificates", [&] { return KeyList().ItemCount() == 2; });
        driver.Choose("cbUsbKeyList", "QL_张三_10001234");
        key = {kZhang, kLi};
        const size_t before = reads();
        driver.WaitFor("a read of the reordered key", [&] { return reads() > before; });
        EXPECT_EQ(KeyList().Text(), "QL_张三_10001234");
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    const Intf<IAccount> account = host::Accounts()->GetCurrentAccount();
    ExpectKeyCertificate(account, kZhang);
    EXPECT_EQ(host::Inspect(account)["UsbKeyCertA"], kZhang.Identifier);
    EXPECT_EQ(host::Inspect(account)["UsbKeyCertB"], kZhang.SubjectName);
    EXPECT_EQ(param.LoggedAccount, kAccountNo);
}

// Without the automatic reading the key is read by the input check, and the certificate that names the account is
// taken without the picker, also while the edit hides the account. Its activation puts it on record for the account.
TEST_F(UsbKeyWindow, CertificateNamedForTheAccountIsActivatedAndRemembered) {
    key = {kLi, kZhang};
    Converse([&] {
        driver.Choose("cbSecType", "USB Key");
        driver.Click("cbHideAccount");
        driver.TypeInto("edtAccount", kAccountNo);
        EXPECT_NE(TextOf("edtAccount"), kAccountNo);
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    const Intf<ICertAccount> entry =
        NewAccount()->GetParam()->GetCertAccountList()->Find("ZJ", kAccountNo, kUsbCertKind);
    ASSERT_TRUE(entry) << transcript.Text().CStr();
    EXPECT_EQ(entry->GetCertFile(), kZhang.Identifier);
    EXPECT_EQ(entry->GetFundAccount(), kAccountNo);
}

// The certificate on record for the account is taken, even where another names the account, and the login needs no
// activation.
TEST_F(UsbKeyWindow, CertificateOnRecordForTheAccountLogsInWithoutActivation) {
    host::OverrideList("CertAccounts",
                       Format(R"(<Item type="ZJ" account="%s" fundAccount="%s" certFile="%s" kind="1"/>)", kAccountNo,
                              kAccountNo, kLi.Identifier.CStr()));
    key = {kZhang, kLi};
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbSecType", "USB Key");
        driver.TypeInto("edtAccount", kAccountNo);
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    const Intf<IAccount> account = host::Accounts()->GetCurrentAccount();
    const TCertInfo cert = ExpectKeyCertificate(account, kLi);
    EXPECT_EQ(cert.KeyPassword, kCertPassword);
    EXPECT_EQ(host::Inspect(account)["UsbKeyCertA"], kLi.Identifier);
    EXPECT_EQ(host::Inspect(account)["UsbKeyCertB"], kLi.SubjectName);
    EXPECT_TRUE(broker.All(reqCertOperation).empty());
}

// Where no certificate names the account, the user picks one; cancelling the picker only stops the login.
TEST_F(UsbKeyWindow, CertificatePickedForTheAccountIsActivated) {
    const host::TUsbCertificate wang{kKeyType, "id-wang", "王五_10009999_QL"};
    key = {kLi, wang};
    TWeak<TForm> picker;
    const auto pick = [&] {
        driver.Click("btnLogin");
        picker = &driver.WaitForForm("frmMobileCertSelect");
    };
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbSecType", "USB Key");
        driver.TypeInto("edtAccount", kAccountNo);
        TypeSecrets();
        pick();
        driver.Click("btnCancel");
        driver.WaitFor("the picker to close", [&] { return !picker; });
        EXPECT_TRUE(driver.Get("btnLogin").Enabled());
        EXPECT_TRUE(user.Boxes().empty());
        EXPECT_TRUE(broker.All(reqPreLogin).empty());

        pick();
        TAdvStringGrid& grid = driver.Get<TAdvStringGrid>("AdGridCert");
        const RECT cell = grid.CellRect(1, 2);
        driver.Click(grid, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        driver.Click("btnOK");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn) << transcript.Text().CStr();
    EXPECT_EQ(host::Accounts()->GetCurrentAccount()->GetCertInfo().CertFile, wang.Identifier);
    const Intf<ICertAccount> entry =
        NewAccount()->GetParam()->GetCertAccountList()->Find("ZJ", kAccountNo, kUsbCertKind);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetCertFile(), wang.Identifier);
}

// An empty key stops the login with the library's error; a refused activation puts nothing on record.
TEST_F(UsbKeyWindow, EmptyKeyAndRefusedActivationDoNotLogIn) {
    host::Certificates().LastError = "未检测到USB Key";
    broker.Answers(reqCertOperation).Refuses("证书与账号不匹配");
    const TLoginReturn returned = Converse([&] {
        driver.Choose("cbSecType", "USB Key");
        driver.TypeInto("edtAccount", kAccountNo);
        TypeSecrets();
        driver.Click("btnLogin");
        driver.WaitFor("the library's error", [&] { return user.Saw("未检测到USB Key"); });
        EXPECT_TRUE(driver.Get("btnLogin").Enabled());
        EXPECT_TRUE(broker.All(reqPreLogin).empty());

        key = {kZhang};
        driver.Click("btnLogin");
        driver.WaitFor("the refusal", [&] { return user.Saw("证书与账号不匹配"); });
        driver.Click("btnExit");
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrFailed);
    EXPECT_EQ(broker.All(reqCertOperation).size(), 1u);
    EXPECT_FALSE(NewAccount()->GetParam()->GetCertAccountList()->Find("ZJ", kAccountNo, kUsbCertKind));
}

}  // namespace
