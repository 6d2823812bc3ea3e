// The notice of financial products whose risk level changed.
#include "formex/uProductRiskChange.h"
#include "host/libs/uParams.h"
#include "tests/formex/uDutyTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ProductRiskChange : public DutyTest {
protected:
    ProductRiskChange() {
        // The page is expected as riskchange.htm, so the blanks around the name and its capitals
        // must not reach the address.
        Set("ProductRiskLevelChange", " RiskChange ");
        host::Inspect(account).Set("ProductRiskCheck", "1");
        // The level 9 of the second record below is missing from this list on purpose: an unknown
        // code has to come out as an empty text.
        host::OverrideList("FinanceProAccRiskTypes", R"(<Item code="3" value="稳健型"/>)");
        host::OverrideList("FundRiskTypes", R"(<Item code="R3" value="中风险"/><Item code="R4" value="中高风险"/>)");
    }

    void Answer(const String& profFlag = "0", bool changes = true) {
        broker.Answers(reqProfInvestorQuery).Record({{"prof_flag", profFlag}});
        // The lists of the first record are matched by position, and a blank code drops its whole
        // position. 600002 stands third and so gets the third name and R4, not the second entries.
        // 510300 stands fourth, past the end of both other lists, and keeps empty fields:
        // "510300**".
        host::TReply& reply = broker.Answers(reqProductRiskChangeQuery);
        if (!changes) reply.WithoutRecords();
        reply
            .Record({{"modify_date", "20300102"},
                     {"corp_risk_level", "3"},
                     {"prod_code_str", "600001, ,600002,510300"},
                     {"prod_name_str", "甲&乙#1, ,丙"},
                     {"prodrisk_level_after", "R3,,R4"}})
            .Record({{"modify_date", "20301105"}, {"corp_risk_level", "9"}, {"prod_code_str", "000001"}});
    }

    static String Page() { return host::ParamFolder() + "riskchange.htm"; }
};

TEST_F(ProductRiskChange, ListsEachChangeForConfirmation) {
    Answer();
    ShowProductRiskChange(account, owner);
    EXPECT_THAT(OwnedBoxes(), ElementsAre("金融产品风险变更警示！"));
    // The warning comes first and belongs to the owner window. The list follows as the second box,
    // which is why the last box event is read below.
    ASSERT_EQ(user.Boxes().size(), 2u);
    const host::TEvent list = transcript.Events("box").back();
    EXPECT_EQ(list.Fields["dialog"], "DLLShowListInfo");
    EXPECT_EQ(list.Fields["caption"], "产品风险等级变更适当性不匹配警示确认书");
    EXPECT_EQ(list.Fields["checkText"], "确认");
    EXPECT_EQ(list.Fields["buttons"], "确认||");
    // "&" and "#" of a name would end its field or the whole query.
    EXPECT_EQ(list.Subject, "20300102产品风险等级变更确认 " + Page()
                                + "?&ChangeYear=2030&ChangeMonth=01&CorpRiskLevel=稳健型"
                                  "&ProdCodeStr=600001*甲%26乙%231*中风险,600002*丙*中高风险,510300**"
                                + kLineBreak + "20301105产品风险等级变更确认 " + Page()
                                + "?&ChangeYear=2030&ChangeMonth=11&CorpRiskLevel=&ProdCodeStr=000001**");
}

// Who is not told, and what was asked before that was known.
struct TExclusion {
    const char* Name;
    const char* Page;
    const char* RiskCheck;
    const char* ProfFlag;
    bool Changes;
    // The request numbers in the order sent. An empty list means that the account was ruled out
    // before the server was asked at all.
    std::vector<int> Requests;
};

// The rows follow the order of the checks: page, risk check, investor type, changes. Each fails
// one step later than the row before, so the requests grow from none to two. The page name of the
// first row is a blank, which counts as no page.
const TExclusion kExclusions[] = {
    {"NoPage", " ", "1", "0", true, {}},
    {"NoRiskCheck", "RiskChange", "0", "0", true, {}},
    {"Professional", "RiskChange", "1", "1", true, {reqProfInvestorQuery}},
    {"NoChanges", "RiskChange", "1", "0", false, {reqProfInvestorQuery, reqProductRiskChangeQuery}},
};

class ProductRiskExclusion : public ProductRiskChange, public testing::WithParamInterface<TExclusion> {};

// The values of the row replace those that the constructor of the base fixture has set, so a row
// differs from the working case in one point.
TEST_P(ProductRiskExclusion, ShowsNothing) {
    Set("ProductRiskLevelChange", GetParam().Page);
    host::Inspect(account).Set("ProductRiskCheck", GetParam().RiskCheck);
    Answer(GetParam().ProfFlag, GetParam().Changes);
    ShowProductRiskChange(account, owner);
    EXPECT_THAT(user.Boxes(), IsEmpty());
    // Pins where the checks stop as well as the silence: a professional investor, for instance,
    // must not cost a query of the changes.
    EXPECT_EQ(broker.Numbers(), GetParam().Requests);
}

// The names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(, ProductRiskExclusion, testing::ValuesIn(kExclusions),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
