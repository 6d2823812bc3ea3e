// What the extended window offers before the user types: businesses, cells, account types, the remembered account, the
// boxes beside them, and the member link that an automatic login leaves.
#include "frame/intf/uFunctionNumbers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uDataLists.h"
#include "tests/formex/uExWindowTest.h"

namespace {

// The raw lists in the automatic login test repeat this number as a literal, so a change here has
// to be made there too.
constexpr char kMemberAccount[] = "8800001";
// The digest and the cipher text below both depend on this value, so none of the three can change
// alone.
constexpr char kMemberPassword[] = "Member.123";
// The digest of the member password, and "Trade.123" as a link keeps it under that password.
constexpr char kMemberCheck[] = "653AC109B266F4F9BB1433B0A478F0350A3D6755";
constexpr char kTradeCipher[] = "63302471868E1EA6E2C2C15654CCFDAF";

// Fixture for the window's offers. Lists, settings and param are put in place first, then Converse
// runs its callable against the open window. A setting changed between two calls of Converse is
// seen by the second window.
class ExAccounts : public ExWindowTest {
protected:
    // Takes the displayed texts in their order, so a comparison checks sequence as well as
    // content.
    static TStringArray ItemsOf(const TComboBox& combo) {
        TStringArray items;
        for (int i = 0; i < combo.ItemCount(); ++i) items.push_back(combo.ItemText(i));
        return items;
    }
    TStringArray Items(const String& name) { return ItemsOf(driver.Get<TComboBox>(name)); }
};

TEST_F(ExAccounts, BusinessesCellsAndAccountTypesAreThoseTheCallerAndTheCellsAllow) {
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="A"/>
        <Cell id="2" kind="Future" name="B"/>
        <Cell id="3" kind="Future" name="C" Visible="0"/>
        <Cell id="4" kind="Future" name="D"/>
        <Cell id="5" kind="RZRQ" name="E" IsLogined="1"/>)");

    // Futures only: one business, its visible cells.
    param.BusinessKind = bkFuture;
    Converse([&] {
        EXPECT_EQ(Items("cbBusiness"), (TStringArray{"期货交易"}));
        // C is missing because of Visible="0", and A and E because they are not futures cells.
        EXPECT_EQ(Items("cbCellList"), (TStringArray{"B", "D"}));
        EXPECT_EQ(Items("cbAccountType"), (TStringArray{"资金账号", "客户号", "柜员号", "试用账号"}));
    });

    // Any kind, but the one for logged-in users only once somebody is logged in; then no trial either.
    param.BusinessKind = bkNone;
    // B and D share one kind, so futures trading is listed once. The cell marked IsLogined gives
    // no business yet.
    Converse([&] { EXPECT_EQ(Items("cbBusiness"), (TStringArray{"普通交易", "期货交易"})); });
    // From here on an account is logged in, which brings in 融资融券 from cell E and removes 试用账号 from
    // the account types.
    LoggedInAccount();
    Converse([&] {
        EXPECT_EQ(Items("cbBusiness"), (TStringArray{"普通交易", "期货交易", "融资融券"}));
        EXPECT_EQ(Items("cbAccountType"), (TStringArray{"资金账号", "客户号", "柜员号"}));
    });
}

TEST_F(ExAccounts, NoBusinessKindEndsTheApplication) {
    // No cells means no business kind to offer, so the login cannot even open its choices.
    host::OverrideList("Cells", "<List/>");
    EXPECT_EQ(Export(api::LoginWithParam)(kTraderOnly, &param, &result), lrFailed);
    EXPECT_TRUE(user.Saw("业务类型"));
    EXPECT_TRUE(Application().Terminated());
    // The termination request stays on the application object until it is withdrawn, so the test
    // takes it back itself.
    Application().CancelTermination();
    EXPECT_EQ(host::Accounts()->GetCount(), 0);
}

// Classic mode logs into the cell that "linkid" names, in the classic skin; the other mode into "linkid1", in the
// system's skin.
TEST_F(ExAccounts, ClassicModeSwitchesToTheLinkedCellsAndTheirSkins) {
    // Both linked cells are hidden and can be reached only through cell A. With the box checked
    // the account moves to 5, without it to 6, while the cell list goes on showing just A.
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="A" linkid="5" linkid1="6"/>
        <Cell id="5" kind="Stock" name="A classic" Visible="0"/><Cell id="6" kind="Stock" name="A new" Visible="0"/>)");
    // The skin expected once classic mode is left; classic mode itself loads DefaultSkin.
    Set("SkinName", "Blue");
    Converse([&] {
        const auto cellId = [&] { return Login().FAccount->GetParam()->GetCellId(); };
        auto& classic = driver.Get<TCheckBox>("chkTradeMode");
        classic.SetVisible(true);  // where a layout of the broker shows it
        classic.SetChecked(true);
        EXPECT_EQ(cellId(), 5);
        EXPECT_EQ(host::Inspect(Login().FAccount)["ClassicTradeMode"], "1");
        classic.SetChecked(false);
        EXPECT_EQ(cellId(), 6);
        EXPECT_EQ(host::Inspect(Login().FAccount)["ClassicTradeMode"], "0");
        EXPECT_EQ(Items("cbCellList"), (TStringArray{"A"}));
    });
    TStringArray skins;
    for (const host::TEvent& call : transcript.Events("call", "LoadSkin")) skins.push_back(call.Fields["name"]);
    // Exactly two loads, one for each change of the box, so opening the window may not add a
    // LoadSkin call of its own.
    EXPECT_EQ(skins, (TStringArray{"DefaultSkin", "Blue"}));
}

TEST_F(ExAccounts, AccountTypeFixesTheSecurityTypeOfATrialAndInKsMode) {
    host::OverrideList("AccountTypes", R"(<Item code="ZJ" text="资金账号" value="1"/>
        <Item code="DX" text="手机号" value="9"/><Item code="SY" text="试用账号" value="SY"/>)");
    // 通讯密码 comes first and is the default, so seeing 验证码 later shows that the account type forced
    // it and that it was not simply the first entry.
    host::OverrideList("SecTypes", R"(<Item code="2" text="通讯密码" value="7"/><Item code="1" text="验证码" value="7"/>
        <Item code="7" text="短信验证码" value="7"/>)");
    Converse([&] {
        const TControl& secType = driver.Get("cbSecType");
        EXPECT_EQ(TextOf("cbSecType"), "通讯密码");
        EXPECT_TRUE(secType.Enabled());
        driver.Choose("cbAccountType", "试用账号");
        EXPECT_EQ(TextOf("cbSecType"), "验证码");
        // A trial account fixes the security type and locks the box; choosing another account type
        // has to unlock it again.
        EXPECT_FALSE(secType.Enabled());
        driver.Choose("cbAccountType", "手机号");
        EXPECT_TRUE(secType.Enabled());
    });
    // In this mode the box is locked for both account types tried: 资金账号 gets 验证码 and 手机号 gets
    // 短信验证码.
    Set("loginmode", "KSmode");
    Converse([&] {
        const TControl& secType = driver.Get("cbSecType");
        EXPECT_EQ(TextOf("cbSecType"), "验证码");
        EXPECT_FALSE(secType.Enabled());
        driver.Choose("cbAccountType", "手机号");
        EXPECT_EQ(TextOf("cbSecType"), "短信验证码");
        EXPECT_FALSE(secType.Enabled());
    });
}

TEST_F(ExAccounts, ReloadedBusinessListEmptiesTheSecretEdits) {
    Converse([&] {
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", "12");
        // Makes sure there is something to lose; otherwise the checks for emptiness below would
        // pass without proving anything.
        ASSERT_EQ(Login().FPasswordInfo->GetText(), kPassword);
        // Windows gives the same message number to everyone who registers the same name, so the
        // test can reach the window's handler knowing nothing but the text.
        window->Perform(RegisterWindowMessageW(L"Trade-Run-Param"), 0, 0);
        EXPECT_EQ(TextOf("edtPassword"), "");
        EXPECT_EQ(TextOf("edtSecurity"), "");
        // The edits and the stored secrets are separate, so clearing what is shown is not enough;
        // both have to be empty.
        EXPECT_EQ(Login().FPasswordInfo->GetText(), "");
        EXPECT_EQ(Login().FCheckCodeInfo->GetText(), "");
    });
}

TEST_F(ExAccounts, RememberedAccountComesBackMaskedOnDemandAndIsForgottenOnlyOnYes) {
    Set("RememberAccount", "1");
    Set("RemPassword", "1");
    // The password is encrypted when the test runs, so the list always fits the cipher in use.
    const String login = R"(<Item kind="1" cell="1" type="KH" secType="1" account="80001234" password=")"
        + host::MemoryCipher()->Encrypt(kPassword) + R"("/>)";
    host::OverrideList("SavedAccounts", login);
    host::OverrideList("LastLogins", login);
    Converse([&] {
        const auto& accounts = driver.Get<TComboBox>("cbAccount");
        EXPECT_EQ(TextOf("cbAccountType"), "客户号");
        EXPECT_EQ(TextOf("edtAccount"), "80001234");
        // The edit shows one asterisk per character while FPasswordInfo holds the real password,
        // so code that needs the password must not read the edit.
        EXPECT_EQ(TextOf("edtPassword"), String(String(kPassword).Length(), '*'));
        EXPECT_EQ(Login().FPasswordInfo->GetText(), kPassword);

        // Hiding leaves the last two digits: 80001234 becomes six asterisks and 34, in the list as
        // well as in the edit. RealAccount still has to return the whole number for the login.
        driver.Click("cbHideAccount");
        EXPECT_EQ(accounts.ItemText(0), "客户号******34");
        EXPECT_EQ(TextOf("edtAccount"), "******34");
        EXPECT_EQ(Login().RealAccount(), "80001234");

        // Clearing the box asks a question first. On a refusal the box is checked again and the
        // account stays in the list.
        user.Declines("不记住");
        driver.Click("cbRemberAccount");
        EXPECT_TRUE(driver.Get<TCheckBox>("cbRemberAccount").Checked());
        EXPECT_EQ(accounts.ItemCount(), 1);
        user.Answers("不记住", IDYES);
        driver.Click("cbRemberAccount");
        EXPECT_EQ(accounts.ItemCount(), 0);
    });
    // The stored parameters must have forgotten as well, or the account would return with the next
    // window.
    EXPECT_EQ(host::NewAccountParam()->GetSavedAccounts()->GetCount(), 0);
    EXPECT_FALSE(host::NewAccountParam()->GetRememberAccount());
}

// A remembered account brings its HQ home back by its code; one without a home of its own or of its kind leaves the
// choice as it is, and the login keeps the chosen home.
TEST_F(ExAccounts, RememberedAccountBringsItsHQHomeAndTheLoginKeepsIt) {
    Set("RememberAccount", "1");
    // Home 1 is listed first and is what the window starts with; home 3 is the one that account
    // 20001 remembers.
    host::OverrideList("HQHome", R"(<Item code="1" text="沪深" Type="Future"/><Item code="3" text="美股"/>)");
    host::OverrideList("SavedAccounts",
                       String(R"(<Item kind="1" cell="1" type="ZJ" secType="1" account="20001" hqHome="3"/>
                           <Item kind="1" cell="1" type="ZJ" secType="1" account=")")
                           + kAccountNo + R"("/>)");
    const TLoginReturn returned = Converse([&] {
        driver.Get("cbHQHome").SetVisible(true);  // where a layout of the broker shows it
        EXPECT_EQ(TextOf("cbHQHome"), "沪深");
        // The account edit's arrow keys browse the remembered accounts.
        driver.Press(VK_DOWN);
        EXPECT_EQ(TextOf("edtAccount"), "20001");
        EXPECT_EQ(TextOf("cbHQHome"), "美股");
        driver.Press(VK_DOWN);
        EXPECT_EQ(TextOf("edtAccount"), kAccountNo);
        EXPECT_EQ(TextOf("cbHQHome"), "美股");
        driver.TypeInto("edtPassword", kPassword);
        driver.TypeInto("edtSecurity", ShownCheckCode());
        driver.Click("btnLogin");
        driver.WaitForReturn();
    });
    ASSERT_EQ(returned, lrLoggedIn);
    // Saved accounts are looked up by cell, account type and number together.
    const auto saved = host::NewAccountParam()->GetSavedAccounts()->Find(kStockCellId, "ZJ", kAccountNo);
    ASSERT_TRUE(saved);
    // The entry had no home before, so the 3 can only come from the choice on screen at login.
    EXPECT_EQ(saved->GetHQHome(), "3");
}

TEST_F(ExAccounts, AutomaticLoginKeepsItsLinkBesideThatOfALongerAccount) {
    Set("AutoJY", "1");
    // The member's stored password is what the new link is encrypted under, so it has to be
    // readable before the login starts.
    host::OverrideList("MemberAccounts",
                       String(R"(<List lastUsed="8800001"><Item name="8800001" password=")")
                           + host::MemoryCipher()->Encrypt(kMemberPassword) + R"("/></List>)");
    // An entry is the account, a comma, the cipher text and a semicolon. This account ends with
    // the very number that logs in, so a plain text search for that number would hit the wrong
    // entry and overwrite it.
    const String longer = String("9") + kAccountNo + ",0011223344556677;";
    host::OverrideList("MemberLinks",
                       String(R"(<Item name="8800001" check=")") + kMemberCheck + R"(" text=")" + longer + R"("/>)");
    const TLoginReturn returned = Converse([&] {
        driver.Click("chkAutoJY");
        LogIn();
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    const auto links = host::SystemParam()->GetMemberLinkList()->Find(kMemberAccount);
    ASSERT_TRUE(links);
    // The older entry stays untouched at the front and the new one is appended after it.
    EXPECT_EQ(links->GetText(), longer + kAccountNo + "," + kTradeCipher + ";");
}

TEST_F(ExAccounts, MemberOffersItsBoundAccountsOfTheChosenBusinessOnly) {
    // Only the cells ask for the member: the member's own window is not this test's.
    host::OverrideList("Cells", R"(<Cell id="1" kind="Stock" name="A"><Set key="NeedQNLogin" value="1"/></Cell>
        <Cell id="3" kind="Future" name="B"><Set key="NeedQNLogin" value="1"/></Cell>)");
    Set("RememberAccount", "1");
    host::Accounts()->GetMemberAccount()->SetBizData(
        reqOpenIdAccounts,
        host::NewDataList({{{"app_type", "00"}, {"app_account", kAccountNo}, {"branch_no", "1"}},
                           {{"app_type", "14"}, {"app_account", "40001"}, {"branch_no", "1"}},
                           {{"app_type", "20"}, {"app_account", "30001"}, {"branch_no", "3"}}}));
    Converse([&] {
        EXPECT_EQ(Items("cbAccount"), (TStringArray{kAccountNo}));
        EXPECT_EQ(Login().RealAccount(), kAccountNo);
        // Two of the three are kept at once, so changing the business filters this list and need
        // not ask for the accounts again.
        ASSERT_EQ(Login().FOpenIdAccounts.size(), 2u);
        auto& business = driver.Get<TComboBox>("cbBusiness");  // hidden unless a layout shows it
        // The choice is made by text because the position depends on the cells offered.
        business.Choose(business.IndexOf("期货交易"));
        EXPECT_EQ(Items("cbAccount"), (TStringArray{"30001"}));
        EXPECT_EQ(TextOf("edtAccount"), "30001");
    });
}

TEST_F(ExAccounts, HallAccountsComeBackAndAreForgottenOnlyOnYes) {
    // lastUsed names the second entry, so the preselected h2 cannot be confused with a default to
    // the first.
    host::OverrideList("HallAccounts", R"(<List lastUsed="h2"><Item name="h1"/><Item name="h2"/></List>)");
    Converse([&] {
        driver.Get("btnHQ").SetVisible(false);
        driver.Get("btnHall").SetVisible(true);
        driver.Click("btnHall");
        EXPECT_EQ(Items("cbHallAccount"), (TStringArray{"h1", "h2"}));
        EXPECT_EQ(TextOf("cbHallAccount"), "h2");
        // Same rule as for the trading accounts: a refusal keeps both the check mark and the list,
        // and only a yes empties it.
        user.Declines("不记住");
        driver.Click("cbHallRemberAccount");
        EXPECT_TRUE(driver.Get<TCheckBox>("cbHallRemberAccount").Checked());
        EXPECT_EQ(Items("cbHallAccount").size(), 2u);
        user.Answers("不记住", IDYES);
        driver.Click("cbHallRemberAccount");
        EXPECT_TRUE(Items("cbHallAccount").empty());
    });
    const auto hallAccounts = host::NewAccountParam()->GetHallAccountList();
    EXPECT_EQ(hallAccounts->GetCount(), 0);
    // The last used name has to go with the list, or it would point to an account that is no
    // longer there.
    EXPECT_EQ(hallAccounts->GetLastUsed(), "");
    EXPECT_EQ(host::NewAccountParam()->GetParamValue("IsSaveHallAccount"), "0");
}

TEST_F(ExAccounts, LevelTwoIsToldToTheContainer) {
    // The second argument is a bit mask with just the utTraderAndHQ bit set.
    Converse([&] { driver.Get<TCheckBox>("chkUseLevel2").SetChecked(true); }, 1 << utTraderAndHQ);
    // Comparing whole lists demands exactly one notice, and its bytes must match a record with
    // UseLevel2 set and the other members at their defaults.
    EXPECT_EQ(host::Container().Notifications(ncLevel2), (TStringArray{RecordBytes(TLevel2Notice{.UseLevel2 = true})}));
}

}  // namespace
