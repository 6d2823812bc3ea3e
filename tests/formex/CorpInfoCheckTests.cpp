// The completeness check of the customer data.
#include "formex/uCorpInfoCheck.h"
#include "host/libs/uDataLists.h"
#include "host/libs/uParams.h"
#include "runtime/base/uException.h"
#include "tests/formex/uDutyTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class CorpInfoCheck : public DutyTest {
protected:
    CorpInfoCheck() {
        Set("corpinfo245fied", "id_enddate,zip");
        host::OverrideList("CorpInfoRules", R"(
            <Item code="mobile_tel" text="手机号码" value="0"/>
            <Item code="credit_record" text="诚信记录" value="0"/>
            <Item code="id_enddate" text="证件有效期" value="0" DateField="1"/>
            <Item code="risk_enddate" text="风险测评有效期" value="0" DateField="2"/>
            <Item code="address" text="联系地址" value="1"/>
            <Item code="zip" text="邮政编码&amp;#" value="0"/>)");
    }

    void KeepClientRecord(host::TFieldList record) const {
        account->SetBizData(reqClientInfoQuery, host::NewDataList({record}));
    }
};

TEST_F(CorpInfoCheck, NamesWhatIsEmptyOrOutOfDate) {
    broker.Answers(reqClientInfoQuery).Record({{"organ_prop", "0"}, {"risk_enddate", "99991231"}, {"zip", " "}});
    // The data check completes only the fields of the setting.
    broker.Answers(reqClientDataCheck)
        .Record({{"field_name", "id_enddate"}, {"field_value", "20000101"}})
        .Record({{"field_name", "risk_enddate"}, {"field_value", ""}})
        .Record({{"field_name", "mobile_tel"}, {"field_value", "13800000000"}});
    account->SetClientName("张&三#");

    EXPECT_EQ(CheckCorpInfo(account),
              "UserName=张%26三%23&FundAccount=10001234&CorpInfo=1、手机号码的值为空</br>2、证件有效期的值小于当前日期"
              "</br>3、风险测评有效期的值大于当前日期</br>4、邮政编码%26%23的值为空</br>");
    EXPECT_EQ(broker.Last(reqClientInfoQuery)["query_mode"], "0");
    EXPECT_EQ(ItemsOf(account->GetBizData(reqClientInfoQuery))[0]->GetValue("id_enddate"), "20000101");

    // What the account keeps now is checked again without a request.
    broker.Answers(reqClientInfoQuery).Fails(-1, "请求超时");
    EXPECT_TRUE(CheckCorpInfo(account).StartsWith("UserName="));
    EXPECT_EQ(broker.All(reqClientInfoQuery).size(), 1u);
}

TEST_F(CorpInfoCheck, FindsNothingInACompleteRecord) {
    const String future = FormatDateTime("YYYYMMDD", Today() + 1), past = FormatDateTime("YYYYMMDD", Today() - 1);
    KeepClientRecord(
        {{"organ_prop", "0"}, {"mobile_tel", "1"}, {"id_enddate", future}, {"risk_enddate", past}, {"zip", "200000"}});
    EXPECT_EQ(CheckCorpInfo(account), "");
    KeepClientRecord({{"organ_prop", "2"}});
    EXPECT_EQ(CheckCorpInfo(account), "");
    EXPECT_THAT(broker.Numbers(), IsEmpty());
}

TEST_F(CorpInfoCheck, DatesThatAreNoDatesAreReadLeniently) {
    const struct {
        const char* Value;
        bool Late;  // after today
    } dates[] = {{"20991", false}, {"2099xxyy", true}, {"abcd0101", false}, {"2099 1 1", true}};
    for (const auto& [value, late] : dates) {
        KeepClientRecord(
            {{"organ_prop", "0"}, {"mobile_tel", "1"}, {"id_enddate", value}, {"risk_enddate", value}, {"zip", "1"}});
        const String found = CheckCorpInfo(account);
        EXPECT_EQ(found.Contains("的值大于当前日期"), late) << value;
        EXPECT_EQ(found.Contains("的值小于当前日期"), !late) << value;
    }
    KeepClientRecord({{"organ_prop", "0"}, {"id_enddate", "20301301"}});
    EXPECT_THROW(CheckCorpInfo(account), EConvertError);
    KeepClientRecord({{"organ_prop", "0"}, {"risk_enddate", "20300230"}});
    EXPECT_THROW(CheckCorpInfo(account), EConvertError);
}

TEST_F(CorpInfoCheck, EndsWhenARequestIsMissing) {
    broker.Answers(reqClientInfoQuery).Record({{"organ_prop", "0"}});
    broker.Lacks(reqClientDataCheck);
    EXPECT_EQ(CheckCorpInfo(account), "");
    broker.Lacks(reqClientInfoQuery);
    EXPECT_EQ(CheckCorpInfo(account), "");
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqClientInfoQuery));
}

}  // namespace
