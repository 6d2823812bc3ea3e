// The margin account's collateral-ratio warning, and the daily stamp of each account that has read it.
#include "formex/uAssureScaleWarning.h"
#include "host/libs/uCiphers.h"
#include "tests/formex/uDutyTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class AssureScaleWarning : public DutyTest {
protected:
    AssureScaleWarning() { broker.Time = EncodeDate(2030, 1, 2); }

    void Warns() { broker.Answers(reqAssureScaleWarning).Record({{"assurescale_warning", "维持担保比例低于130%"}}); }

    // The current account, with the stamps of the cell.
    Intf<IAccount> Current(const String& fundAccount, const String& stamps) const {
        const Intf<IAccount> current = NewAccount();
        current->SetFundAccount(fundAccount);
        current->GetParam()->SetParamValue("assurescalewarning", stamps);
        host::Accounts()->SetCurrentAccount(current);
        return current;
    }

    static String Stamps(const Intf<IAccount>& current) {
        return current->GetParam()->GetParamValue("assurescalewarning");
    }

    const String crc = host::Crc32Of("RZRQASSURESCALEWARNING");
};

TEST_F(AssureScaleWarning, ShowsTheServersWarningForTheAccount) {
    Warns();
    const Intf<IAccount> current = Current("123", "");
    EXPECT_EQ(AssureWarningStamp(current), "123" + crc + "20300102");
    ShowAssureScaleWarning(account);

    const host::TSentRequest sent = broker.Last(reqAssureScaleWarning);
    EXPECT_EQ(sent.Account, account);
    EXPECT_TRUE(sent.Has("param1"));
    EXPECT_EQ(sent["param1"], "");
    EXPECT_THAT(user.Boxes(), ElementsAre("维持担保比例低于130%"));
    EXPECT_TRUE(user.Saw("担保品比例提醒"));
    EXPECT_EQ(Stamps(current), "");  // the user only closed it, and meets it again at the next login
    EXPECT_FALSE(AssureWarningShownToday(current));
}

TEST_F(AssureScaleWarning, StampsOnlyWhenTheUserHasReadIt) {
    Warns();
    const Intf<IAccount> current = Current("123", "");
    const struct {
        int Answer;
        bool Read;
    } answers[] = {{IDOK, false}, {IDCANCEL, false}, {IDABORT, true}, {IDYES, true}};
    for (const auto& [answer, read] : answers) {
        current->GetParam()->SetParamValue("assurescalewarning", "");
        user.Answers("担保品比例提醒", answer);
        ShowAssureScaleWarning(account);
        EXPECT_EQ(AssureWarningShownToday(current), read) << answer;
    }
    EXPECT_EQ(Stamps(current), "123" + crc + "20300102;");
}

// Account 123 occurs inside the stamp of 99123: neither may take the other's entry for its own.
TEST_F(AssureScaleWarning, EachAccountHasAnEntryOfItsOwn) {
    Warns();
    const String other = "99123" + crc + "20300102;", otherOld = "99123" + crc + "20291231;";
    const Intf<IAccount> current = Current("123", other + "123" + crc + "20300101;");
    EXPECT_FALSE(AssureWarningShownToday(current));

    user.Ticks("担保品比例提醒");
    ShowAssureScaleWarning(account);
    EXPECT_EQ(Stamps(current), other + "123" + crc + "20300102;");
    EXPECT_TRUE(AssureWarningShownToday(current));

    const Intf<IAccount> other99123 = Current("99123", otherOld + "123" + crc + "20300102;");
    EXPECT_FALSE(AssureWarningShownToday(other99123));
    ShowAssureScaleWarning(account);
    EXPECT_EQ(Stamps(other99123), "123" + crc + "20300102;" + other);
}

TEST_F(AssureScaleWarning, ANormalRatioOrNoAnswerShowsNothing) {
    Current("123", "");
    for (const char* warning : {"正常", ""}) {
        broker.Answers(reqAssureScaleWarning).Record({{"assurescale_warning", warning}});
        ShowAssureScaleWarning(account);
    }
    broker.Answers(reqAssureScaleWarning).Fails(-1, "请求超时");
    ShowAssureScaleWarning(account);
    EXPECT_THAT(user.Boxes(), IsEmpty());

    host::Accounts()->SetCurrentAccount(nullptr);
    ShowAssureScaleWarning(account);
    EXPECT_FALSE(AssureWarningShownToday(nullptr));
    EXPECT_EQ(broker.All(reqAssureScaleWarning).size(), 3u);
}

}  // namespace
