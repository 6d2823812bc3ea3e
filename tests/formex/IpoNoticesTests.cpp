// The notices about new shares after an extended login: the shares won with today's new issues, the money missing to
// pay for shares won, and the shares won over a picture.
#include "formex/uIpoNotices.h"
#include "frame/core/uSingleton.h"
#include "runtime/base/uText.h"
#include "runtime/ui/uImage.h"
#include "runtime/ui/uStringGrid.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The two section heights add up to 405, so 60 of the 465 belong to neither section. Hiding the
// allotments must leave 465 - 182 = 283, and hiding the new issues 465 - 223 = 242.
constexpr int kFullHeight = 465;
constexpr int kAllotmentsHeight = 182;
constexpr int kNewIssuesHeight = 223;

// Requests carry dates without separators, while the answers with new issues carry them with
// dashes. Both helpers count back from the current day, because the duties compare with today.
String DaysAgo(int days) { return FormatDateTime("yyyymmdd", Today() - days); }
String IssueDay(int daysAgo) { return FormatDateTime("yyyy-mm-dd", Today() - daysAgo); }

// A record of the lottery results.
host::TFieldList Result(const String& name, const String& code, const String& shortBalance, const String& payCancel,
                        const String& lucky) {
    // The amounts stay strings, so that a test can also pass text that is no number, or a fraction
    // such as "500.7".
    return {{"stock_name", name},
            {"stock_code", code},
            {"ipo_short_balance", shortBalance},
            {"ipo_pacancel_amount", payCancel},
            {"ipo_lucky_amount", lucky}};
}

// Price and upper limit are fixed, since the tests tell issues apart by name, code and date only.
host::TFieldList NewIssue(const String& name, const String& code, const String& date) {
    return {
        {"stock_name", name}, {"stock_code", code}, {"issue_price", "8.88"}, {"high_amount", "15000"}, {"date", date}};
}

class IpoNotices : public HostTest {
protected:
    IpoNotices() : HostTest("extended") {}
    // The dialogs are this program's own, as is the frame that they stand on.
    ~IpoNotices() override {
        // This body runs while the account and the driver still exist: members are destroyed after
        // it, and the HostTest part last of all.
        Application().FreeFormsOf(GetModuleHandleW(nullptr));
        TSingletonList::FreeAllSingletons();
    }

    // Runs a duty that may show a modal dialog, and plays the script at it; without a script none may appear.
    void RunDuty(void (*duty)(const Intf<IAccount>&), const TDriver::TAction& script = {}) {
        // The wait at the end applies without a script too, so the test goes on only after the
        // duty has returned.
        driver.Run([&] { duty(account); },
                   [&] {
                       if (script) script();
                       driver.WaitForReturn();
                   });
    }

    // Visibility is not looked at: a form that is merely hidden but still in the list counts as
    // existing.
    static bool Exists(const String& formName) {
        return std::ranges::any_of(Application().Forms(), [&](TForm* form) { return form->Name() == formName; });
    }

    String Caption(const String& name) { return driver.Get(name).Caption(); }

    // Members are built in this order after the HostTest constructor has run, so the login finds
    // the host set up, and the driver goes before the account does.
    const Intf<IAccount> account = LoggedInAccount();
    TDriver driver;
};

TEST_F(IpoNotices, ShortBalanceNumbersSharesByTheirPlaceAndAsksTheLastListedAmountScreenshot) {
    broker.Answers(reqIPOLuckyQuery)
        .Record(Result("新股甲", "732001", "0", "0", "500"))
        .Record(Result("新股乙", "732002", "1200.5", "0", "1000.00"))
        .Record(Result("新股丙", "787003", "830", "0", "500.7"))
        .Record(Result("新股丁", "732004", "0", "0", "1500"));  // later, and not short
    RunDuty(ShowIpoShortBalance, [&] {
        TForm& dialog = driver.WaitForForm("frmIPOApplyInfo");
        EXPECT_EQ(Caption("lblCode"),
                  "缺少金额：830元\r\n中签股票2:新股乙(732002)中签1000股\r\n"
                  "中签股票3:新股丙(787003)中签500股");
        driver.Screenshot(dialog, "ipo-apply-info");
        // The click has to close the dialog, because RunDuty waits for the modal call to return.
        driver.Click("Panel2");
    });
    EXPECT_TRUE(broker.Last(reqIPOLuckyQuery).Account);
    EXPECT_FALSE(Exists("frmIPOApplyInfo"));
}

TEST_F(IpoNotices, ShortBalanceShowsNothingWithoutAShortage) {
    // A zero, negative or unreadable short balance is no shortage. The next two answers hold a
    // shortage of 9, yet a refusal or an answer without records keeps it from being shown. Each
    // lambda prepares its answer only when its turn comes.
    const std::function<void()> answers[] = {
        [&] { broker.Answers(reqIPOLuckyQuery).Record(Result("新股甲", "732001", "0", "1", "500")); },
        [&] { broker.Answers(reqIPOLuckyQuery).Record(Result("新股甲", "732001", "-5", "1", "500")); },
        [&] { broker.Answers(reqIPOLuckyQuery).Record(Result("新股甲", "732001", "abc", "1", "500")); },
        [&] { broker.Answers(reqIPOLuckyQuery).Record(Result("新股甲", "732001", "9", "1", "500")).Refuses("无权限"); },
        [&] { broker.Answers(reqIPOLuckyQuery).Record(Result("新股甲", "732001", "9", "1", "500")).WithoutRecords(); },
        [&] { broker.Answers(reqIPOLuckyQuery).Fails(-1, "超时"); },
        [&] { broker.Lacks(reqIPOLuckyQuery); },
    };
    for (const auto& answer : answers) {
        answer();
        RunDuty(ShowIpoShortBalance);
    }
    // Seven cases give six requests, as nothing is sent when the broker lacks the query.
    EXPECT_EQ(broker.All(reqIPOLuckyQuery).size(), 6u);
    EXPECT_THAT(user.Boxes(), IsEmpty());
}

// A record is listed when its ipo_pacancel_amount is above zero, so 5000 and 1 pass while "0" and
// the unreadable "x" do not. The first record's short balance of 100 plays no part. Lines carry no
// numbers here, and 1000.9 shares are shown as 1000.
TEST_F(IpoNotices, LuckyHintListsThePaidSharesAndClosesByItsCornerScreenshot) {
    Set("IPOSucHint", "1");
    broker.Answers(reqIPOLuckyQuery)
        .Record(Result("新股甲", "732001", "100", "0", "500"))
        .Record(Result("新股乙", "732002", "0", "5000", "500"))
        .Record(Result("新股丙", "732003", "0", "x", "500"))
        .Record(Result("新股丁", "002004", "0", "1", "1000.9"));
    RunDuty(ShowIpoLuckyHint, [&] {
        TForm& dialog = driver.WaitForForm("frmIPOSucc");
        EXPECT_EQ(Caption("lblCode"), "新股乙(732002)中签500股\r\n新股丁(002004)中签1000股");
        driver.Screenshot(dialog, "ipo-succ");
        TImage& picture = driver.Get<TImage>("Image1");
        const int width = picture.Width();
        // The closing corner is limited both ways: 60 from the right edge is too far left, and 60
        // from the top is too low. The click that closes the dialog comes last, as the picture
        // belongs to the dialog.
        for (const POINT elsewhere : {POINT{width - 60, 20}, POINT{width - 20, 60}, POINT{width / 2, 100}}) {
            driver.Click(picture, elsewhere);
            EXPECT_TRUE(driver.FindForm("frmIPOSucc"));
        }
        driver.Click(picture, {width - 20, 20});
    });
    EXPECT_FALSE(Exists("frmIPOSucc"));
}

// A paid record is waiting in both runs, so the missing requests are due to the key alone, first
// unset and then "0".
TEST_F(IpoNotices, LuckyHintAsksOnlyWithItsKey) {
    broker.Answers(reqIPOLuckyQuery).Record(Result("新股乙", "732002", "0", "5000", "500"));
    RunDuty(ShowIpoLuckyHint);
    Set("IPOSucHint", "0");
    RunDuty(ShowIpoLuckyHint);
    EXPECT_THAT(broker.All(reqIPOLuckyQuery), IsEmpty());
}

TEST_F(IpoNotices, WarningListsTheSharesWonAndTodaysIssuesAndOpensTheSubscriptionScreenshot) {
    // The flag is set on the account itself, unlike the number of days below, which goes through
    // Set.
    host::Inspect(account).Set("IPOWarnFlag", "1");
    // The number of days to look back: with 10 March 2030 as today, 3 asks for 20300307 to
    // 20300310. The first day is sent under two field names, begin_date and start_date.
    Set("IPOApplyInfodate", "3");
    broker.Answers(reqIPOAllotmentQuery)
        .Record(
            {{"stock_name", "新股甲"}, {"stock_code", "732001"}, {"occur_amount", "500"}, {"business_price", "10.5"}})
        .Record({{"stock_name", "新股乙"}, {"stock_code", "787002"}, {"occur_amount", "5e2"}, {"business_price", "9"}})
        .Record(
            {{"stock_name", "新股丙"}, {"stock_code", "732003"}, {"occur_amount", "1000"}, {"business_price", "-"}});
    broker.Answers(reqTodayIPOQuery)
        .Record(NewIssue("新股丁", "732004", IssueDay(0)))
        .Record(NewIssue("新股戊", "301005", IssueDay(1)));

    // The window is not modal, so the duty is called directly and returns while the window is
    // open. The weak pointer turns null once the window is freed, which is what the wait further
    // down relies on.
    ShowIpoWarning(account);
    const TWeak<TForm> window = &driver.WaitForForm("frmIPOInfoWarn");
    const host::TSentRequest allotments = broker.Last(reqIPOAllotmentQuery);
    EXPECT_EQ(allotments["begin_date"], DaysAgo(3));
    EXPECT_EQ(allotments["start_date"], DaysAgo(3));
    EXPECT_EQ(allotments["end_date"], DaysAgo(0));
    EXPECT_EQ(window->ClientHeight(), kFullHeight);

    // Row 0 with the headings is included, so one comparison also checks the number of rows and
    // columns.
    const auto rows = [&](const String& gridName) {
        const TAdvStringGrid& grid = driver.Get<TAdvStringGrid>(gridName);
        TStringArray rows;
        for (int row = 0; row < grid.RowCount(); ++row) {
            TStringArray cells;
            for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
            rows.push_back(Join(cells, "|"));
        }
        return rows;
    };
    // The payment is quantity times price: 500 * 10.5 = 5250. A quantity or price that cannot be
    // read makes it 0, while the cell keeps its text. "5e2" counts as unreadable, otherwise the
    // payment would be 4500.
    EXPECT_THAT(rows("AGridIPO"),
                ElementsAre("证券名称|中签数量(股)|发行价格(元)|认购缴款(元)", "新股甲|500|10.5|5250", "新股乙|5e2|9|0",
                            "新股丙|1000|-|0"));
    EXPECT_EQ(driver.Get<TAdvStringGrid>("AGridIPO").Row(), 1);
    // Yesterday's issue is listed as well, since CheckToday is not set in this test.
    EXPECT_THAT(
        rows("AGridNewIPO"),
        ElementsAre("证券名称|证券代码|发行价格(元)|申购上限", "新股丁|732004|8.88|15000", "新股戊|301005|8.88|15000"));
    driver.Screenshot(*window.Get(), "ipo-info-warn");

    // A mouse that merely passes over the title bar leaves the window to the next click.
    driver.Hover("Panel3");
    driver.Click("PanelOK");
    driver.WaitFor("the window to be freed", [&] { return !window; });
    const auto opened = transcript.Events("call", "OpenFunction");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Fields["function"], "2449");
    EXPECT_EQ(opened[0].Fields["param"], "0");
}

// The allotment query comes first and decides about the second: if the broker lacks it, today's
// issues are not asked for, although their answer is ready.
TEST_F(IpoNotices, WarningAsksNothingWithoutItsFlagAndNoIssuesWithoutTheAllotmentQuery) {
    broker.Answers(reqIPOAllotmentQuery).Record({{"stock_name", "新股甲"}, {"stock_code", "732001"}});
    ShowIpoWarning(account);
    host::Inspect(account).Set("IPOWarnFlag", "0");
    ShowIpoWarning(account);
    EXPECT_THAT(broker.Numbers(), IsEmpty());

    host::Inspect(account).Set("IPOWarnFlag", "1");
    broker.Lacks(reqIPOAllotmentQuery);
    broker.Answers(reqTodayIPOQuery).Record(NewIssue("新股丁", "732004", IssueDay(0)));
    ShowIpoWarning(account);
    EXPECT_THAT(broker.Numbers(), IsEmpty());
    EXPECT_FALSE(Exists("frmIPOInfoWarn"));
}

// Which sections the window keeps, by what the two answers hold.
struct TSectionCase {
    const char* Name;
    const char* AllotmentCode;  // null: the query is refused
    int IssueDaysAgo;           // below 0: the answer has no records
    bool CheckToday;
    int Height;  // 0: the window is not shown
};

// An empty code in the first allotment counts as no allotments, just like a refusal. With
// CheckToday, an issue of another day does not count: one day old, it leaves 465 - 223 = 242 with
// allotments, and two days old without allotments it leaves no window at all.
const TSectionCase kSectionCases[] = {
    {"Both", "732001", 0, true, kFullHeight},
    {"IssuesOfAnotherDay", "732001", 1, false, kFullHeight},
    {"OnlyTodaysIssues", "732001", 1, true, kFullHeight - kNewIssuesHeight},
    {"NoIssues", "732001", -1, false, kFullHeight - kNewIssuesHeight},
    {"FirstAllotmentWithoutCode", "", 0, false, kFullHeight - kAllotmentsHeight},
    {"AllotmentsRefused", nullptr, 2, false, kFullHeight - kAllotmentsHeight},
    {"NothingOfToday", "", 2, true, 0},
    {"Nothing", nullptr, -1, false, 0},
};

class IpoWarningSections : public IpoNotices, public testing::WithParamInterface<TSectionCase> {};

TEST_P(IpoWarningSections, HideWhatIsMissing) {
    const TSectionCase& given = GetParam();
    host::Inspect(account).Set("IPOWarnFlag", "1");
    Set("CheckToday", given.CheckToday ? "1" : "0");
    // A null code is replaced by a valid one before the refusal is added, so that the section is
    // hidden by the refusal and not by an empty code.
    host::TReply& allotments =
        broker.Answers(reqIPOAllotmentQuery)
            .Record({{"stock_name", "新股甲"}, {"stock_code", given.AllotmentCode ? given.AllotmentCode : "732001"}});
    if (!given.AllotmentCode) allotments.Refuses("查询失败");
    host::TReply& issues =
        broker.Answers(reqTodayIPOQuery).Record(NewIssue("新股丁", "732004", IssueDay(given.IssueDaysAgo)));
    // For -1 the record above is dated tomorrow, which does not matter, as the answer goes out
    // without it.
    if (given.IssueDaysAgo < 0) issues.WithoutRecords();

    ShowIpoWarning(account);
    const TWeak<TForm> window = driver.FindForm("frmIPOInfoWarn");
    // Both queries are sent in this order even if the allotments are refused or empty, unlike when
    // the broker lacks the first one.
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqIPOAllotmentQuery, reqTodayIPOQuery));
    if (!given.Height) {
        EXPECT_FALSE(window);
        EXPECT_FALSE(Exists("frmIPOInfoWarn"));
        return;
    }
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ClientHeight(), given.Height);
    // The expected visibility is derived from the height, which works because 283 and 242 differ:
    // a section is hidden exactly when its own height is missing.
    EXPECT_EQ(driver.Get("Panel_ZQ").Visible(), given.Height != kFullHeight - kAllotmentsHeight);
    EXPECT_EQ(driver.Get("Panel_NEWIPO").Visible(), given.Height != kFullHeight - kNewIssuesHeight);
    // This panel closes the window without opening the subscription, in contrast to PanelOK.
    driver.Click("Panel4");
    driver.WaitFor("the window to be freed", [&] { return !window; });
    EXPECT_THAT(Seen("call"), testing::Not(testing::Contains("OpenFunction")));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(, IpoWarningSections, testing::ValuesIn(kSectionCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
