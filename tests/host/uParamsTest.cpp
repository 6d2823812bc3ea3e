// The host's parameter library, over the files of the standard example.
#include "host/libs/uParams.h"

#include "frame/intf/uHostExports.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"

namespace {

using namespace host;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Ends the session in the middle of a test, so it holds nothing of it.
class Params : public testing::Test {
    TExampleFolder FFolder{"standard"};

protected:
    static Intf<IAccountParam> InCell(int cellId) {
        const Intf<IAccountParam> param = NewAccountParam();
        param->SetCellId(cellId);
        return param;
    }

    template <class Description>
    static auto Export(const Description& description) {
        return Resolve(GetModuleHandleW(Wide(kBizContnrLibrary)), description);
    }
};

TEST_F(Params, CellsOverrideTheSharedSettings) {
    OverrideList("Cells", R"(<Cell id="7" kind="Future"><Set key="PasswordMaxLen" value="8"/>
                             <List key="AccountTypes"><Item code="QH" value="9"/></List></Cell>
                             <Cell id="8" kind="RZRQ"/>)");
    EXPECT_EQ(NewAccountParam()->GetCellId(), kNoCellId);
    EXPECT_EQ(NewAccountParam()->GetBusinessKind(), bkFuture);
    EXPECT_EQ(NewAccountParam()->GetPasswordMaxLen(), 16);
    EXPECT_EQ(InCell(7)->GetPasswordMaxLen(), 8);
    EXPECT_EQ(InCell(7)->GetAccountTypeList()->CodeOf("9"), "QH");
    EXPECT_FALSE(InCell(7)->GetAccountTypeList()->Find("ZJ"));
    EXPECT_EQ(InCell(8)->GetBusinessKind(), bkRZRQ);
    EXPECT_EQ(InCell(8)->GetAccountTypeList()->ValueOf("zj"), "1");
}

TEST_F(Params, AnOverrideHoldsUntilTheModuleSetsTheKeyAndIsNeverSaved) {
    OverrideSetting("DefaultBranchNo", "77");
    OverrideSetting("Other", "1");
    EXPECT_EQ(InCell(2)->GetDefaultBranchNo(), "77");
    EXPECT_EQ(SystemParam()->GetDefaultBranchNo(), "77");
    InCell(2)->SaveParamValue("DefaultBranchNo", "78");
    EXPECT_EQ(InCell(2)->GetDefaultBranchNo(), "78");
    EndSession();
    EXPECT_EQ(InCell(2)->GetDefaultBranchNo(), "78");
    EXPECT_EQ(InCell(2)->GetParamValue("Other"), "");
}

TEST_F(Params, AnOverrideOfOneScopeHoldsThereAloneAndBeforeOneOfEvery) {
    OverrideSetting("Probe", "system", kSystemCellId);
    OverrideSetting("Probe", "cell 2", 2);
    OverrideSetting("Probe", "no cell", kNoCellId);
    OverrideSetting("Probe", "cell 2 again", 2);
    EXPECT_EQ(SystemParam()->GetParamValue("Probe"), "system");
    EXPECT_EQ(InCell(2)->GetParamValue("Probe"), "cell 2 again");
    EXPECT_EQ(NewAccountParam()->GetParamValue("Probe"), "no cell");
    EXPECT_EQ(InCell(1)->GetParamValue("Probe"), "");
    OverrideSetting("Probe", "everywhere");
    EXPECT_EQ(InCell(1)->GetParamValue("Probe"), "everywhere");
    EXPECT_EQ(InCell(2)->GetParamValue("Probe"), "cell 2 again");
    InCell(1)->SetParamValue("Probe", "set");
    for (const Intf<IAccountParam>& param : {SystemParam(), InCell(1), InCell(2), NewAccountParam()}) {
        EXPECT_EQ(param->GetParamValue("Probe"), "set");
    }
}

TEST_F(Params, TheNextSessionFindsWhatWasSavedAndNothingElse) {
    const String awkward = "東<\"&>\r\n\t第二行";
    const Intf<IAccountParam> param = InCell(1);
    for (const char* accountNo : {"1", "2"}) {
        const Intf<ISavedAccount> entry = param->GetSavedAccounts()->Add();
        entry->SetCellId(1);
        entry->SetAccountTypeCode("ZJ");
        entry->SetAccount(accountNo);
        entry->SetValue("MAC", awkward);
    }
    param->GetSavedAccounts()->GetItem(0)->Clear();
    param->GetLastLoginList()->SetBusinessKind(bkRZRQ);
    param->GetRedirectSites()->GetTradeSites().As<IRedirectSiteList>()->AddSite();
    param->SaveParams();
    param->SetParamValue("Unsaved", "1");
    EXPECT_EQ(param->GetRedirectSites()->GetTradeSites()->GetCount(), 1);
    EndSession();

    const Intf<ISavedAccountList> saved = InCell(2)->GetSavedAccounts();
    ASSERT_EQ(saved->GetCount(), 1);
    EXPECT_EQ(saved->Find(1, "ZJ", "2").Try(&ISavedAccount::GetValue, "MAC"), awkward);
    EXPECT_FALSE(saved->Find(2, "ZJ", "2"));
    EXPECT_EQ(saved->GetBusinessKind(), bkRZRQ);
    EXPECT_EQ(InCell(1)->GetParamValue("Unsaved"), "");
    EXPECT_EQ(InCell(1)->GetRedirectSites()->GetTradeSites()->GetCount(), 0);
}

TEST_F(Params, ServerListsAreSelectedByNetworkType) {
    OverrideList("TradeServers", R"(<List current="1"><Item name="电信" netType="1"/><Item name="联通" netType="2"/>
                                    <Item name="双线"/></List>)");
    const Intf<IServerList> servers = InCell(1)->GetTradeServers();
    EXPECT_EQ(servers->GetCurrent()->GetSiteName(), "联通");
    EXPECT_EQ(servers->GetSubList(0)->GetCount(), 3);
    EXPECT_EQ(servers->GetSubList(2)->GetItem(1)->GetSiteName(), "双线");
    EXPECT_FALSE(servers->GetSubList(2)->GetItem(2));
    EXPECT_FALSE(InCell(1)->GetZBServers()->GetCurrent());
}

TEST_F(Params, AMalformedFileIsNamedWithThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"<Settings>\n<Set key='a'>\n</Settings>", "3"},
        {"<Settings><Set key='a'/><Set value='1'/></Settings>", "element 2 <Set>"},
        {"<Settings><Sett key='a'/></Settings>", "element 1 <Sett>"},
        {"<Settings><List key='Cells'><Cell id='1'/><Cell id='2' kind='Stok'/></List></Settings>", "element 2 <Cell>"},
    };
    for (const auto& [text, place] : cases) {
        EndSession();
        ASSERT_TRUE(WriteFileBytes(ParamFolder() + kSettingsFile, text));
        EXPECT_THAT(LoadParams, ThrowsMessage<EXmlError>(AllOf(HasSubstr(kSettingsFile), HasSubstr(place)))) << text;
    }
}

TEST_F(Params, AParserKeepsItsChangesUntilItIsRemoved) {
    const auto open = [](const String& fileName) {
        Intf<IParamParser> parser;
        Export(api::DLLParser)(parser, fileName);
        return parser;
    };
    const auto read = [&](const String& path) {
        String value = "default";
        open("GUI.xml")->ReadValue("root", path, value, value);
        return value;
    };
    EXPECT_FALSE(open("GUI.xml"));
    EXPECT_FALSE(open("..\\Params\\Settings.xml"));
    ASSERT_TRUE(WriteFileBytes(ParamFolder() + "GUI.xml", "<root><item Name='a' ID='7'/></root>"));
    EXPECT_EQ(read("item[@Name='a']/@ID"), "7");

    for (const bool save : {false, true}) {
        open("GUI.xml")->WriteValue("root", "root", {"Ratio"}, {"125"}, kDefaultNodeFlag);
        EXPECT_EQ(read("@Ratio"), "125");
        EXPECT_TRUE(Export(api::RemoveDLLParser)(save ? "gui.xml" : ParamFolder() + "GUI.xml", save));
        EXPECT_EQ(read("@Ratio"), save ? "125" : "default");
    }
}

}  // namespace
