// The small windows of a standard login: the pending conditional orders, the certificate picker and the guide page.
#include "host/libs/uCertificates.h"
#include "host/libs/uLanguage.h"
#include "runtime/ui/uPanels.h"
#include "runtime/ui/uStringGrid.h"
#include "tests/forms/uStandardWindowTest.h"
#include "tests/support/uStandInBrowser.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Scales the amount to the integer that TCurrency stores. The cast cuts toward zero and does not
// round, so an amount finer than the scale loses its remainder.
constexpr TCurrency Money(double value) { return {static_cast<int64_t>(value * TCurrency::kScale)}; }

// Status 1 is an order that can be started. Fields not named here keep their defaults, and the
// tests rely on that where a column must stay empty.
host::TPendingOrder Order(const String& orderNo, uint8_t kind, uint8_t status = 1) {
    return {.OrderNo = orderNo, .Status = status, .Kind = kind, .StockCode = "600000"};
}

class PendingOrders : public StandardWindowTest {
protected:
    // Logs in with these orders waiting, and plays the script at the dialog.
    TLoginReturn LogInWith(std::vector<host::TPendingOrder> orders, const TDriver::TAction& script) {
        // The orders are planted in the window's own account before the login button is clicked,
        // because the dialog comes up during the login. The script has to close the dialog: the
        // wait after it ends only when the login returns.
        return Converse([&] {
            host::Inspect(host::Accounts()->GetCurrentAccount()).Orders = std::move(orders);
            FillIn(ShownCheckCode());
            driver.Click("btnLogin");
            dialog = &driver.WaitForForm("frmMDInfoDeal");
            script();
            driver.WaitForReturn();
        });
    }

    // The orders as the host holds them after the login.
    std::vector<host::TPendingOrder>& Orders() { return host::Inspect(host::Accounts()->GetCurrentAccount()).Orders; }

    // What the decision did to each order. An order that was started or paused has a time stamp.
    TStringArray Outcomes() {
        TStringArray outcomes;
        for (const host::TPendingOrder& order : Orders()) {
            // Started has three states: absent for an order left alone, true for started and false
            // for paused. Its presence must agree with the time stamp, which is 0 for an order
            // that was never switched.
            const bool switched = order.Started.has_value();
            EXPECT_EQ(switched, order.TimeStamp != 0) << order.OrderNo.CStr();
            outcomes.push_back(order.Skipped        ? "skipped"
                                   : !switched      ? "pending"
                                   : *order.Started ? "started"
                                                    : "paused");
        }
        return outcomes;
    }

    // Looked up anew on each call, so no reference to a grid outlives its dialog.
    TAdvStringGrid& Grid() { return driver.Get<TAdvStringGrid>("gridMD"); }

    // Finds the column by its title in row 0, so the tests do not depend on the order of the
    // columns. An unknown title throws, since an empty result would pass wherever an empty cell is
    // expected.
    String Cell(const String& title, int row) {
        for (int col = 0; col < Grid().ColCount(); ++col)
            if (Grid().Cell(col, 0) == title) return Grid().Cell(col, row);
        throw Exception("No column " + title);
    }

    // Clicks the middle of the row's check box, as a user would: a box from 4 to 20 is hit at 12.
    // Row 0 is the title box, and a second click takes the tick away.
    void Tick(int row) {
        const RECT box = Grid().CheckBoxRect(0, row);
        driver.Click(Grid(), {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    }

    // Includes the title row, so the first mark belongs to the title box and mark n to order n.
    TStringArray Ticks() {
        TStringArray ticks;
        for (int row = 0; row < Grid().RowCount(); ++row) ticks.push_back(Grid().Checked(0, row) ? "x" : "-");
        return ticks;
    }

    // Any question the button raises needs its answer registered beforehand, because the box comes
    // up while the click is being handled.
    void PressAndWaitForClose(const String& button) {
        driver.Click(button);
        driver.WaitFor("the dialog to close", [&] { return !dialog; });
    }

    // Empties itself when the form is freed, which is how the tests see that the dialog has
    // closed.
    TWeak<TForm> dialog;
};

// One order of each shape, and one that is over.
std::vector<host::TPendingOrder> OrdersOfEachShape() {
    // A take-profit order by price: a trigger at 10.5 and an offset of -0.5 from the latest price.
    // Direction and price kind are left at their defaults, which read as buy and latest price.
    host::TPendingOrder takeProfit = Order("A1", 6);
    takeProfit.UpperSide = {.TriggerPrice = Money(10.5), .PriceOffset = Money(-0.5), .Quantity = "100"};

    // A rise relative to the base price. Trigger mode 1 makes the amount a percentage, so "5"
    // reads as base price plus 5% of it.
    host::TPendingOrder relativeUp = Order("A2", 3);
    relativeUp.Direction = "2";
    relativeUp.TriggerPriceKind = 0x80 | 6;
    relativeUp.UpperSide = {
        .EntrustPriceKind = 5, .PriceOffset = Money(0.01), .Quantity = "200", .TriggerMode = 1, .TriggerAmount = "5"};

    // A fall relative to the base price. In the default trigger mode the amount counts price
    // steps, so "3" reads as 3 steps below. Price kind 17 takes the custom price, and 9.8 plus the
    // offset of 0.1 is shown as 9.9. Quantity mode 2 replaces the number with the text listed
    // under code 2.
    host::TPendingOrder relativeDown = Order("A3", 2, 2);
    relativeDown.TriggerTime =
        *TryEncodeDateTime({.Year = 2024, .Month = 3, .Day = 1, .Hour = 9, .Minute = 30, .Second = 5});
    relativeDown.LowerSide = {.EntrustPriceKind = 17,
                              .CustomEntrustPrice = "9.8",
                              .PriceOffset = Money(0.1),
                              .Quantity = "0",
                              .QuantityMode = 2,
                              .TriggerAmount = "3"};

    // Both sides carry the unreadable custom price "x". The upper side has the default price kind,
    // ignores it and shows the latest price; the lower side has kind 17, uses it and shows 0.
    host::TPendingOrder bothByPrice = Order("A4", 4);
    bothByPrice.UpperSide = {.TriggerPrice = Money(12), .CustomEntrustPrice = "x", .TriggerMode = 2};
    bothByPrice.LowerSide = {
        .TriggerPrice = Money(8), .EntrustPriceKind = 17, .CustomEntrustPrice = "x", .TriggerMode = 2};

    // The finished order stands in the middle on purpose of the numbering: it gets no row, and A3
    // after it is numbered 3, not 4.
    return {takeProfit, relativeUp, Order("DONE", 0, 3), relativeDown, bothByPrice, Order("A5", 8)};
}

TEST_F(PendingOrders, EachOrderReadsInTheWordsOfItsKind) {
    host::OverrideList("PositionSelect", R"(<Item code="1" value="全仓"/><Item code="2" value="半仓"/>)");
    LogInWith(OrdersOfEachShape(), [&] {
        // The title row and five of the six orders; DONE, with status 3, is left out.
        ASSERT_EQ(Grid().RowCount(), 6);
        // Column 12 exists but has no width, so the user does not see it.
        EXPECT_EQ(Grid().ColWidth(12), 0);
        const auto row = [&](int row, std::initializer_list<const char*> titles) {
            TStringArray texts;
            for (const char* title : titles) texts.push_back(Cell(title, row));
            return texts;
        };
        EXPECT_THAT(row(1,
                        {"序号", "埋单类型", "买卖方向", "触发价位", "上触发价", "上触发委托价", "上触发委托数量",
                         "下触发价", "触发时间", "埋单编号"}),
                    ElementsAre("1", "持仓止盈", "买入", "最新价", "10.5", "最新价-0.5", "100", "", "", "A1"));
        EXPECT_THAT(row(2, {"买卖方向", "触发价位", "上触发价", "上触发委托价", "上触发委托数量", "下触发价"}),
                    ElementsAre("卖出", "买一价", "基准价+基准价*5%", "卖一价+0.01", "200", ""));
        EXPECT_THAT(row(3, {"序号", "上触发价", "下触发价", "下触发委托价", "下触发委托数量", "触发时间", "埋单编号"}),
                    ElementsAre("3", "", "基准价-3个价位", "9.9", "半仓", "09:30:05", "A3"));
        EXPECT_THAT(row(4, {"上触发价", "上触发委托价", "下触发价", "下触发委托价"}),
                    ElementsAre("12", "最新价", "8", "0"));
        // Kind 8 is a manual order, which has no trigger to describe, so its price and quantity
        // cells stay empty.
        EXPECT_THAT(row(5, {"埋单类型", "上触发价", "上触发委托价", "下触发价", "下触发委托数量"}),
                    ElementsAre("手工埋单", "", "", "", ""));
        user.Answers("尚有埋单未处理", IDYES);
        PressAndWaitForClose("btnCancel");
    });
}

// B1 is ticked and starts. B3 is ticked too, but status 0 cannot be started, and it stays pending.
// B2 and B5 are unticked and get skipped. B4 is gone by the time the button is clicked and must
// not upset the others.
TEST_F(PendingOrders, StartingTouchesOnlyTickedOrdersThatCanRun) {
    // The fourth is ticked and then vanishes from the manager.
    const auto orders = {Order("B1", 0), Order("B2", 0, 2), Order("B3", 0, 0), Order("B4", 0), Order("B5", 0)};
    const TLoginReturn returned = LogInWith(orders, [&] {
        // With nothing ticked, the button only shows a message and the dialog stays open for the
        // rest of the script.
        driver.Click("btnOK");
        EXPECT_TRUE(user.Saw("请选择需要启动的埋单记录！"));
        for (const int row : {1, 3, 4}) Tick(row);
        // Removes the order from the account behind the dialog's back, while its row is still
        // shown and ticked.
        std::erase_if(Orders(), [](const host::TPendingOrder& order) { return order.OrderNo == "B4"; });
        user.Answers("确定要启动", IDYES);
        PressAndWaitForClose("btnOK");
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT(Outcomes(), ElementsAre("started", "skipped", "pending", "skipped"));
    EXPECT_FALSE(user.Saw("尚有埋单"));
}

// The title box follows the rows: it loses its tick when one row does and regains it when all rows
// are ticked. Clicking it sets or clears them all. Refusing the question leaves the dialog open
// and every order untouched; agreeing pauses the ticked ones and skips C2.
TEST_F(PendingOrders, TitleBoxTicksAllAndPausingAsksFirst) {
    LogInWith({Order("C1", 0), Order("C2", 0), Order("C3", 0, 2)}, [&] {
        driver.Click("btnPause");
        EXPECT_TRUE(user.Saw("请选择需要暂停的埋单记录！"));
        Tick(0);
        EXPECT_THAT(Ticks(), ElementsAre("x", "x", "x", "x"));
        Tick(2);
        EXPECT_THAT(Ticks(), ElementsAre("-", "x", "-", "x"));
        Tick(2);
        EXPECT_THAT(Ticks(), ElementsAre("x", "x", "x", "x"));
        Tick(0);
        Tick(1);
        Tick(3);
        EXPECT_THAT(Ticks(), ElementsAre("-", "x", "-", "x"));
        user.Declines("是否暂停");
        driver.Click("btnPause");
        EXPECT_TRUE(dialog);
        EXPECT_THAT(Outcomes(), ElementsAre("pending", "pending", "pending"));
        user.Answers("是否暂停", IDYES);
        PressAndWaitForClose("btnPause");
    });
    EXPECT_THAT(Outcomes(), ElementsAre("paused", "skipped", "paused"));
}

// Escape and WM_CLOSE lead to the same question. Refusing keeps the dialog open, and agreeing
// skips both orders, the ticked D1 included, because a tick without a button decides nothing.
TEST_F(PendingOrders, LeavingUndecidedDropsAllOnlyOnYes) {
    LogInWith({Order("D1", 0), Order("D2", 0)}, [&] {
        Tick(1);
        user.Declines("尚有埋单未处理");
        driver.Press(VK_ESCAPE);
        // Nothing observable marks a refused close, so the messages are left to run their course
        // before the dialog is checked.
        driver.Settle();
        EXPECT_TRUE(dialog);
        user.Answers("尚有埋单未处理", IDYES);
        dialog->Perform(WM_CLOSE);
        driver.WaitFor("the dialog to close", [&] { return !dialog; });
    });
    // Compares the whole list, so it also proves that the question came exactly twice and no other
    // box appeared.
    EXPECT_EQ(user.Boxes(), TStringArray(2, host::LanguageText(txtSkipOrdersQuestion)));
    EXPECT_THAT(Outcomes(), ElementsAre("skipped", "skipped"));
}

TEST_F(PendingOrders, AccountWithoutAManagerLogsInWithoutTheDialog) {
    const TLoginReturn returned = Converse([&] {
        host::TAccountState& state = host::Inspect(host::Accounts()->GetCurrentAccount());
        state.Orders = {Order("E1", 0)};
        // Takes the order manager away from the account. An order is waiting, yet the login goes
        // through without a dialog or a message.
        state.Missing.insert("MDInfoMana");
        LogIn(ShownCheckCode());
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(PendingOrders, Screenshot) {
    LogInWith(OrdersOfEachShape(), [&] {
        Tick(2);
        driver.Screenshot(*dialog.Get(), "pending-orders");
        user.Answers("尚有埋单未处理", IDYES);
        PressAndWaitForClose("btnCancel");
    });
}

class CertificatePicker : public StandardWindowTest {
protected:
    CertificatePicker() {
        // The minimum length of 4 is just met by the "1234" that Pick fills in.
        host::OverrideList("SecTypes", R"(<Item code="5" text="移动证书" minLength="4"/>)");
        // The third certificate has no key entry. It still gets a row in the picker, but one that
        // cannot be chosen.
        host::Certificates().UsbKey = {
            {"", "key-1", "张三", "zhang@example.com"}, {"", "key-2", "李四", "li@example.com"}, {"", "", "王五"}};
        // Copies the certificate settings at the moment the broker answers the login request, so
        // the tests see what was in force during the login and not what was left afterwards.
        broker.Answers(reqTradeLogin).During([&] { used = host::Accounts()->GetCurrentAccount()->GetCertInfo(); });
    }

    // Asks for a login, and plays the script at the picker.
    TLoginReturn Pick(const TDriver::TAction& script) {
        // Unlike the pending orders' helper, this does not wait for the login to return, so a
        // script that chooses a certificate waits for that itself.
        return Converse([&] {
            FillIn("1234");
            driver.Click("btnLogin");
            picker = &driver.WaitForForm("frmMobileCertSelect");
            script();
        });
    }

    TAdvStringGrid& Grid() { return driver.Get<TAdvStringGrid>("AdGridCert"); }

    POINT Middle(int col, int row) {
        const RECT cell = Grid().CellRect(col, row);
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }

    TWeak<TForm> picker;
    TCertInfo used;
};

// A double-click on the title row, and both ways of choosing the unusable third row, must leave
// the picker open. Double-clicking row 2 then chooses at once, without the OK button, and key-2 is
// what the login uses and the account remembers.
TEST_F(CertificatePicker, OnlyAFilledRowCanBeChosen) {
    const TLoginReturn returned = Pick([&] {
        ASSERT_EQ(Grid().RowCount(), 4);
        EXPECT_THAT((TStringArray{Grid().Cell(0, 2), Grid().Cell(1, 2), Grid().Cell(2, 2), Grid().Cell(1, 3)}),
                    ElementsAre("1", "李四", "li@example.com", ""));
        driver.DoubleClick(Grid(), Middle(1, 0));
        driver.Click(Grid(), Middle(1, 3));
        driver.Click("btnOK");
        driver.DoubleClick(Grid(), Middle(1, 3));
        driver.Settle();
        EXPECT_TRUE(picker);
        driver.DoubleClick(Grid(), Middle(2, 2));
        driver.WaitForReturn();
    });
    EXPECT_EQ(returned, lrLoggedIn);
    EXPECT_THAT((TStringArray{used.CAName, used.CertFile}), ElementsAre("usb", "key-2"));
    EXPECT_EQ(host::Inspect(host::Accounts()->GetCurrentAccount())["UsbKeyCertA"], "key-2");
}

// Button, Escape and WM_CLOSE must behave alike: the picker goes, the login button is enabled
// again, and no login request has reached the broker in any of the three rounds.
TEST_F(CertificatePicker, ClosingItLeavesTheWindowReady) {
    for (const auto& leave :
         std::initializer_list<TDriver::TAction>{[&] { driver.Click("btnCancel"); }, [&] { driver.Press(VK_ESCAPE); },
                                                 [&] { picker->Perform(WM_CLOSE); }}) {
        Pick([&] {
            leave();
            driver.WaitFor("the picker to close", [&] { return !picker; });
            EXPECT_TRUE(driver.Get("btnLogin").Enabled());
        });
    }
    EXPECT_FALSE(broker.Last(reqTradeLogin));
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

TEST_F(CertificatePicker, Screenshot) {
    Pick([&] { driver.Screenshot(*picker.Get(), "certificate-picker"); });
}

class GuidePage : public StandardWindowTest {
protected:
    GuidePage() {
        Set("GuideUrl", "guide\\jz.htm");
        // The guide is configured for servers 5 and 7, and the account's record below names server
        // 7, so this account gets the page.
        Set("serverid_jz", "5,7");
        broker.FindAccount(kAccountNo)->Record.Set("server_id", "7");
    }

    // Logs in, and plays the script at the guide page once the login has returned.
    void LogInAndGuide(const TDriver::TAction& script) {
        Converse([&] {
            LogIn(ShownCheckCode());
            guide = &driver.WaitForForm("frmGuideZR");
            script();
        });
    }

    // The mark that the guide is not wanted, in the account's own cell.
    String NotAgain() {
        // The account number is part of the key, so each account has its own mark. The value is
        // read through the current account, which means the login must have succeeded first.
        return host::Accounts()->GetCurrentAccount()->GetParam()->GetParamValue(String("GuideZRNotices") + kAccountNo);
    }

    TStandInBrowser browser;
    TWeak<TForm> guide;
};

TEST_F(GuidePage, ShowsTheConfiguredPageAndRemembersTheChoice) {
    LogInAndGuide([&] {
        EXPECT_THAT(browser.Calls(), Contains(String("Navigate(") + host::ParamFolder() + "guide\\jz.htm)"));
        // The body's style is set when the page has loaded, so completing the page has to come
        // before the check of the border calls.
        browser.CompletePage("jz.htm");
        EXPECT_THAT(browser.Calls(),
                    testing::IsSupersetOf({"Document.body.style.borderStyle=none", "Document.body.style.borderWidth=10",
                                           "Document.body.style.borderTop=10"}));
        // Clicking the label works like clicking the box. The mark is the current day as eight
        // digits, for example 20240301, and unticking the box empties it again. The last click
        // leaves it ticked before the page is closed.
        driver.Click("lblChk1");
        EXPECT_EQ(NotAgain(), FormatDateTime("yyyymmdd", Today()));
        driver.Click("chk1");
        EXPECT_EQ(NotAgain(), "");
        driver.Click("chk1");
        driver.Click("pnlClose");
        driver.WaitFor("the guide to go", [&] { return !guide; });
    });
    EXPECT_EQ(NotAgain().Length(), 8);
}

TEST_F(GuidePage, GoesToTheFundTransfer) {
    LogInAndGuide([&] {
        driver.Click("PnlMIN");
        EXPECT_TRUE(IsIconic(guide->Handle()));
        // Restored first, since the pointer steps below need the panels on screen.
        guide->SetWindowState(wsNormal);
        const auto& close = driver.Get<TPanel>("pnlClose");
        driver.Hover("pnlClose");
        EXPECT_EQ(close.Color(), TColor{9803157});
        // Moving the pointer to another panel must give the close panel its other colour back, or
        // both would look active at once.
        driver.Hover("pnlgoto");
        EXPECT_EQ(close.Color(), TColor{7492164});
        EXPECT_EQ(driver.Get("pnlgoto").Font().Color, clRed);
        driver.Click("pnlgoto");
        driver.WaitFor("the guide to go", [&] { return !guide; });
    });
    // The link opens function 6009 in the host exactly once, after the guide has closed itself.
    const auto shown = transcript.Events("call", "ShowFunction");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Fields["function"], "6009");
    EXPECT_EQ(shown[0].Fields["mode"], "1");
    EXPECT_THAT(Seen("call"), Contains("OpenFunction"));
}

TEST_F(GuidePage, Screenshot) {
    LogInAndGuide([&] { driver.Screenshot(*guide.Get(), "guide-page"); });
}

}  // namespace
