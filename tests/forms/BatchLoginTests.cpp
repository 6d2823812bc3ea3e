// The batch-login window of the testers, through its export: the list of test accounts, and the batch that logs them
// in one after the other.
#include "host/libs/uCiphers.h"
#include "host/libs/uLoader.h"
#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uStdControls.h"
#include "runtime/ui/uStringGrid.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

using testing::ElementsAre;

namespace {

constexpr int kResultCol = 8;

struct TTestAccount {
    String Account;
    String Password;
    String CommPassword;
    int CellId = kStockCellId;
    TBusinessKind Kind = bkStock;
    String AccountTypeCode = "ZJ";
};

constexpr char kIP[] = "192.0.2.50";
constexpr char kMac[] = "02-00-5E-10-00-50";

// An ordinary remembered account of the login windows, which the batch window leaves alone.
constexpr char kOrdinaryAccount[] = R"(<Item kind="1" cell="1" type="ZJ" account="20000001"/>)";

String EntryXml(const TTestAccount& test) {
    const auto cipher = host::MemoryCipher();
    return Format(R"(<Item kind="%d" cell="%d" type="%s" account="%s" password="%s" commPassword="%s" IP="%s" )"
                  R"(MAC="%s" ISMU="1"/>)",
                  int{test.Kind}, test.CellId, test.AccountTypeCode, test.Account, cipher->Encrypt(test.Password),
                  cipher->Encrypt(test.CommPassword), kIP, kMac);
}

class BatchLogin : public ModuleTest {
protected:
    // The saved accounts: the ordinary one first, then the test accounts.
    static void Keep(const std::vector<TTestAccount>& tests) {
        String list = kOrdinaryAccount;
        for (const TTestAccount& test : tests) list += EntryXml(test);
        host::OverrideList("SavedAccounts", list);
    }

    // Shows the window through the export, plays the script and closes the window.
    void Open(const TDriver::TAction& script) {
        driver.Run([&] { Export(api::MutiLoginTest)(); },
                   [&] {
                       window = &driver.WaitForForm("frmMutiLoginTest");
                       script();
                       window->Close();
                       driver.WaitForReturn();
                   });
        EXPECT_FALSE(window) << "the export frees its window";
    }

    TAdvStringGrid& Grid() { return driver.Get<TAdvStringGrid>("AdvStringGrid1"); }

    // As the user sees it, passwords masked.
    TStringArray Row(int row) {
        TStringArray texts;
        for (int col = 0; col < Grid().ColCount(); ++col) texts.push_back(Grid().DisplayText(col, row));
        return texts;
    }

    TStringArray Results() {
        TStringArray results;
        for (int row = 1; row < Grid().RowCount(); ++row) results.push_back(Grid().Cell(kResultCol, row));
        return results;
    }

    void ClickRow(int row) {
        const RECT cell = Grid().CellRect(3, row);
        driver.Click(Grid(), {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    }

    TStringArray Inputs() {
        TStringArray texts;
        for (const char* name : {"cbBusiness", "cbCellList", "edtAccount", "edtPsw", "edtComPsw", "edtIP", "edtMac"})
            texts.push_back(driver.Get(name).Text());
        return texts;
    }

    void Retype(const String& editName, const String& text) {
        driver.Get<TEdit>(editName).Clear();
        driver.TypeInto(editName, text);
    }

    bool IsRunning() { return !driver.Get("Button4").Enabled(); }

    // Starts the batch and waits for its end.
    void RunBatch() {
        driver.Click("Button4");
        driver.WaitFor("the batch to end", [&] { return !IsRunning(); });
    }

    static std::vector<Intf<ISavedAccount>> Saved() { return ItemsOf(host::SystemParam()->GetSavedAccounts()); }

    static String UserFileText() { return ReadFileBytes(host::ParamFolder() + host::kUserFile).value_or(String()); }

    TDriver driver;
    TWeak<TForm> window;
};

TEST_F(BatchLogin, ListsTheTestAccountsWithTheirBusinessAndCell) {
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="示例证券营业部"/>
                                   <Cell id="2" kind="RZRQ" name="示例证券信用交易部"/>
                                   <Cell id="5" kind="Stock" name="隐藏营业部" Visible="0"/>
                                   <Cell id="6" kind="Stock" name="示例证券第二营业部"/>)");
    LoggedInAccount();
    Keep({{kAccountNo, kPassword}, {"10005678", "Pass.5678", "Comm.5678", 2, bkRZRQ}});
    Open([&] {
        const auto& business = driver.Get<TComboBox>("cbBusiness");
        const auto& cells = driver.Get<TComboBox>("cbCellList");
        EXPECT_THAT((TStringArray{business.ItemText(0), business.ItemText(1), business.ItemText(2)}),
                    ElementsAre("普通交易", "融资融券", ""));
        EXPECT_THAT((TStringArray{cells.ItemText(0), cells.ItemText(1), cells.ItemText(2)}),
                    ElementsAre("示例证券营业部", "示例证券第二营业部", ""));

        ASSERT_EQ(Grid().RowCount(), 3);
        EXPECT_THAT(Row(1),
                    ElementsAre("1", "普通交易", "示例证券营业部", kAccountNo, "*********", "", kIP, kMac, "已登录"));
        EXPECT_THAT(Row(2),
                    ElementsAre("2", "融资融券", "示例证券信用交易部", "10005678", "*********", "*********", kIP, kMac,
                                "未登录"));
        ClickRow(2);
        EXPECT_THAT(Inputs(),
                    ElementsAre("融资融券", "示例证券信用交易部", "10005678", "Pass.5678", "Comm.5678", kIP, kMac));
        ClickRow(1);
        EXPECT_THAT(Inputs(), ElementsAre("普通交易", "示例证券营业部", kAccountNo, kPassword, "", kIP, kMac));
    });
}

TEST_F(BatchLogin, TheTitleRowStandsForNoAccount) {
    Keep({{kAccountNo, kPassword}});
    Open([&] {
        // No row has been chosen yet.
        driver.Click("Button2");
        driver.Click("Button3");
        EXPECT_EQ(Grid().RowCount(), 2);
        EXPECT_EQ(Saved().size(), 2u);

        ClickRow(1);
        Retype("edtAccount", "10007777");
        const TStringArray typed = Inputs();
        driver.Click(Grid(), {Grid().ColWidth(0) + 5, Grid().RowHeight(0) / 2});
        EXPECT_EQ(Inputs(), typed);
    });
}

TEST_F(BatchLogin, AddModifyAndDeleteKeepTheSavedList) {
    Keep({{kAccountNo, kPassword, "", kStockCellId, bkStock, "KH"}});
    Open([&] {
        driver.Choose("cbBusiness", "融资融券");
        EXPECT_EQ(driver.Get("cbCellList").Text(), "示例证券信用交易部");
        driver.TypeInto("edtAccount", "10005678");
        driver.TypeInto("edtPsw", "Pass.5678");
        driver.TypeInto("edtIP", kIP);
        driver.TypeInto("edtMac", kMac);
        driver.Click("Button1");
        ASSERT_EQ(Grid().RowCount(), 3);
        EXPECT_THAT(
            Row(2),
            ElementsAre("2", "融资融券", "示例证券信用交易部", "10005678", "*********", "", kIP, kMac, "未登录"));
        ASSERT_EQ(Saved().size(), 3u);
        const Intf<ISavedAccount> added = Saved()[2];
        EXPECT_THAT((TStringArray{IntToStr(added->GetBusinessKind()), IntToStr(added->GetCellId()),
                                  added->GetAccountTypeCode(), added->GetValue("ISMU"), added->GetValue("MAC")}),
                    ElementsAre("4", "2", "ZJ", "1", kMac));
        EXPECT_EQ(host::MemoryCipher()->Decrypt(added->GetPassword()), "Pass.5678");
        EXPECT_TRUE(UserFileText().Contains(R"(account="10005678")"));

        ClickRow(1);
        Retype("edtAccount", "10007777");
        Retype("edtIP", "192.0.2.77");
        driver.Click("Button2");
        EXPECT_THAT(
            Row(1),
            ElementsAre("1", "普通交易", "示例证券营业部", "10007777", "*********", "", "192.0.2.77", kMac, "未登录"));
        const Intf<ISavedAccount> changed = Saved()[1];
        EXPECT_THAT((TStringArray{changed->GetAccount(), changed->GetAccountTypeCode(), changed->GetValue("ISMU")}),
                    ElementsAre("10007777", "KH", "1"));

        driver.Click("Button3");
        ASSERT_EQ(Grid().RowCount(), 2);
        EXPECT_THAT(
            Row(1),
            ElementsAre("1", "融资融券", "示例证券信用交易部", "10005678", "*********", "", kIP, kMac, "未登录"));
        ASSERT_EQ(Saved().size(), 2u);
        EXPECT_EQ(Saved()[0]->GetAccount(), "20000001");
        EXPECT_FALSE(UserFileText().Contains("10007777"));
    });
}

TEST_F(BatchLogin, BatchLogsInEachRowThatIsNotLoggedInYet) {
    LoggedInAccount();
    broker.AddAccount("10005678", "Pass.5678").CommPassword = "Comm.5678";
    broker.AddAccount("10009999", "Pass.9999");
    Keep({{kAccountNo, "stale"}, {"10005678", "Pass.5678", "Comm.5678"}, {"10009999", "wrong"}});
    Open([&] {
        RunBatch();
        EXPECT_THAT(Results(), ElementsAre("已登录", "已登录", "登录失败"));
    });
    EXPECT_TRUE(user.Saw(host::kWrongPasswordText));

    const auto logins = broker.All(reqTradeLogin);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_THAT((TStringArray{logins[0]["account_content"], logins[0]["entrust_safety"], logins[1]["account_content"],
                              logins[1]["entrust_safety"]}),
                ElementsAre("10005678", "2", "10009999", "0"));
    EXPECT_FALSE(logins[1].Has("second_password"));

    // The failed account was given back; the new one stays logged in after the window.
    EXPECT_EQ(host::Accounts()->GetCount(), 2);
    const Intf<IAccount> account = host::Accounts()->FindAccount("10005678", bkStock);
    ASSERT_TRUE(account);
    EXPECT_TRUE(account->IsLoggedIn());
    EXPECT_EQ(account->GetLoginValues()->GetValue("op_station"), kIP);
    EXPECT_EQ(account->GetLoginValues()->GetValue("macadd"), kMac);
}

TEST_F(BatchLogin, StopEndsTheBatchAfterTheRowUnderWayAndNothingChangesMeanwhile) {
    const String accounts[] = {"10000001", "10000002", "10000003"};
    for (const String& number : accounts) broker.AddAccount(number, kPassword);
    Keep({{accounts[0], kPassword}, {accounts[1], kPassword}, {accounts[2], kPassword}});
    broker.Answers(reqTradeLogin).Delayed(1500);
    broker.Answers(reqTradeLogin);
    Open([&] {
        driver.Click("Button4");
        driver.WaitFor("the first login", [&] { return broker.All(reqTradeLogin).size() == 1; });
        EXPECT_TRUE(IsRunning());
        EXPECT_FALSE(driver.Get("Button2").Enabled());
        EXPECT_FALSE(driver.Get("Button3").Enabled());
        ClickRow(2);
        EXPECT_EQ(driver.Get("edtAccount").Text(), accounts[1]);
        driver.Click("Button5");
        driver.WaitFor("the batch to end", [&] { return !IsRunning(); });
        EXPECT_THAT(Results(), ElementsAre("已登录", "未登录", "未登录"));
        EXPECT_EQ(broker.All(reqTradeLogin).size(), 1u);
        EXPECT_EQ(Grid().RowCount(), 4);

        // The next batch starts afresh and passes over the row that is logged in.
        RunBatch();
        EXPECT_THAT(Results(), ElementsAre("已登录", "已登录", "已登录"));
        EXPECT_EQ(broker.All(reqTradeLogin).size(), 3u);
    });
}

TEST_F(BatchLogin, ARowThatCannotLogInFailsAloneAndGivesItsAccountBack) {
    broker.AddAccount("10000001", kPassword);
    broker.AddAccount("10000002", kPassword);
    Keep({{"10000001", kPassword}, {"10000002", kPassword}});
    broker.Answers(reqTradeLogin).During([] { throw Exception("broken"); });
    broker.Answers(reqTradeLogin);
    Open([&] {
        RunBatch();
        EXPECT_THAT(Results(), ElementsAre("登录失败", "已登录"));
        EXPECT_EQ(host::Accounts()->GetCount(), 1);

        // Without the module's own login process nothing can log in.
        host::Withhold(kLoginLibrary);
        RunBatch();
        EXPECT_THAT(Results(), ElementsAre("登录失败", "已登录"));
        EXPECT_EQ(broker.All(reqTradeLogin).size(), 2u);
        EXPECT_EQ(host::Accounts()->GetCount(), 1);
        host::Withhold(kLoginLibrary, false);
    });
}

TEST_F(BatchLogin, Screenshot) {
    LoggedInAccount();
    Keep({{kAccountNo, kPassword},
          {"10005678", "Pass.5678", "Comm.5678", 2, bkRZRQ},
          {"10009999", "wrong", "", 3, bkFuture}});
    Open([&] {
        ClickRow(2);
        driver.Screenshot(*window.Get(), "batch-login");
    });
}

}  // namespace
