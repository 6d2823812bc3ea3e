// The version checks and the update of configuration files.

#include "host/libs/uCiphers.h"
#include "host/libs/uContainer.h"
#include "host/libs/uParams.h"
#include "host/libs/uUpdater.h"
#include "host/libs/uWeb.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/ui/uApplication.h"
#include "tests/process/uProcessTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Without a speed test, so that the version request is sent.
class VersionCheck : public ProcessTest {
protected:
    VersionCheck() { Set("ChooseTradeServerType", "0"); }
    ~VersionCheck() override { Application().CancelTermination(); }
};

TEST_F(VersionCheck, AnswerReachesAccountUpdaterAndContainer) {
    broker.Answers(reqVersionInfo,
                   {{"port", "7001"}, {"updatestr_crc", "C1"}, {"updatestr_content", "list"}, {"edurl", "a|b"}});
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(account->GetLoginValues()->GetValue("ip_port"), "7001");
    EXPECT_EQ(ReadFileBytes(host::ParamFolder() + host::Updater().FileName), "list");
    EXPECT_THAT(host::Container().Notifications(ncFirstEdUrl), ElementsAre("a"));
    EXPECT_THAT(host::Container().Notifications(ncSecondEdUrl), ElementsAre("b"));
}

TEST_F(VersionCheck, FailureEndsTheRoadExceptInUpdateMode) {
    broker.Answers(reqVersionInfo).Fails(-2, "超时");
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(user.Boxes(), ElementsAre("超时"));

    Set("UvtUpdateMode", "1");
    host::Web().Serves(host::Updater().FileName, "a newer list");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(host::Inspect(account)["NeedUpdate"], "1");
}

struct TUpgradeCase {
    const char* Need;
    const char* Flag;
    int Answer;
    uint8_t Outcome;
    bool LogsIn, MarksAccount, Terminates;
};

class Upgrade : public VersionCheck, public testing::WithParamInterface<TUpgradeCase> {};

TEST_P(Upgrade, FollowsTheUpdatersVerdict) {
    const TUpgradeCase& expected = GetParam();
    broker.Answers(reqVersionInfo, {{"upgrade_text", expected.Need}, {"upgrade_flag", expected.Flag}});
    user.Answers("", expected.Answer);
    host::Updater().UpdateResult = expected.Outcome;
    EXPECT_EQ(process->Login(), expected.LogsIn);
    EXPECT_EQ(host::Inspect(account)["NeedUpdate"] == "1", expected.MarksAccount);
    EXPECT_EQ(Application().Terminated(), expected.Terminates);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, Upgrade,
                         testing::Values(TUpgradeCase{"1", "0", IDOK, 2, true, false, false},
                                         TUpgradeCase{"1", "1", IDNO, 2, true, true, false},
                                         TUpgradeCase{"2", "1", IDNO, 1, false, false, false},
                                         TUpgradeCase{"2", "1", IDYES, 0, false, false, true},
                                         TUpgradeCase{"2", "1", IDYES, 1, true, false, false},
                                         TUpgradeCase{"2", "1", IDYES, 3, false, false, false},
                                         TUpgradeCase{"3", "1", IDYES, 2, true, true, false},
                                         TUpgradeCase{"3", "1", IDNO, 2, true, false, false}));

TEST_F(VersionCheck, AnotherProgramVersionPassesByItsOperationFlagAlone) {
    const auto login = [&](const char* opFlag, const char* updateFlag) {
        broker.Answers(reqTradeLogin)
            .Record({{"check_client_ver", "1"}, {"checkClient_OpFlag", opFlag}, {"UpdateFlag", updateFlag}});
        return process->Login();
    };
    EXPECT_TRUE(login("2", "2"));  // the marks are equal

    host::Updater().VersionMark = "another";
    EXPECT_FALSE(login("2", "2"));
    EXPECT_THAT(broker.All(reqClientInfoReport), IsEmpty());
    EXPECT_FALSE(login("0", "0"));
    EXPECT_TRUE(login("1", "0"));
    EXPECT_THAT(broker.All(reqClientInfoReport), SizeIs(2));
    EXPECT_TRUE(broker.Last(reqClientInfoReport)["client_info"].StartsWith("10001234,"));
}

TEST_F(VersionCheck, AnotherProgramVersionIsReplacedByForceOnceTheUserAgrees) {
    Set("UpdateForceAuto", "0");
    Set("MD5UpdateInfo", "请升级");
    host::Updater().VersionMark = "another";
    broker.Answers(reqTradeLogin).Record({{"check_client_ver", "1"}, {"checkClient_OpFlag", "2"}, {"UpdateFlag", "1"}});
    EXPECT_FALSE(process->Login());
    const std::vector<host::TEvent> updates = Calls("DoUpdaterEx");
    ASSERT_THAT(updates, SizeIs(1));
    EXPECT_EQ(updates[0].Fields["force"], "1");
    // The program counts as up to date once the updater ran, whatever it answered.
    EXPECT_THAT(broker.All(reqClientInfoReport), SizeIs(1));

    user.Declines("请升级");
    EXPECT_FALSE(process->Login());
    EXPECT_THAT(Calls("DoUpdaterEx"), SizeIs(1));
    EXPECT_THAT(broker.All(reqClientInfoReport), SizeIs(1));
}

class ConfigUpdate : public ProcessTest {
protected:
    ConfigUpdate() {
        WriteFileBytes(file, "old");
        host::OverrideList("ConfigFileUpdate", R"(<Item text="Menu.xml" Path="Params\Menu.xml"/>
                                                  <Item text="Out.xml" Path="..\Out.xml"/>
                                                  <Item text="..\Up.xml" Path="Params\Up.xml"/>)");
        broker.Answers(reqConfigFileList)
            .Record({{"file_name", "MENU.xml"}, {"need_update", "1"}, {"update_crc32", host::Crc32Of("abcdef")}});
    }

    void ServesChunk(const String& size, const String& offset, const String& data, const String& length) {
        broker.Answers(reqConfigFileDownload,
                       {{"filesize", size}, {"data_offset", offset}, {"data", data}, {"data_length", length}});
    }

    const String file = host::ParamFolder() + "Menu.xml";
};

TEST_F(ConfigUpdate, ChangedFileArrivesInChunks) {
    ServesChunk("6", "0", "abcd", "4");
    ServesChunk("6", "4", "ef", "2");
    EXPECT_TRUE(process->Login());
    EXPECT_EQ(ReadFileBytes(file), "abcdef");
    // The two entries that point outside the application folder are not even offered.
    EXPECT_EQ(broker.Last(reqConfigFileList)["file_table"],
              "queryid\001filename\001file_crc32\002\001Menu.xml\001" + host::Crc32Of("old"));
    EXPECT_FALSE(broker.All(reqConfigFileDownload).front().Has("file_crc32"));
    EXPECT_EQ(broker.Last(reqConfigFileDownload)["offset"], "4");
}

TEST_F(ConfigUpdate, BadChunksLeaveTheOldFileWhole) {
    const char* const chunks[][4] = {
        {"6", "0", "abc", "3"},          // the same chunk for ever
        {"6", "0", "", "0"},             // no progress
        {"6", "-1", "abcdef", "6"},      // before the start
        {"6", "5", "f", "1"},            // after a gap
        {"6", "0", "abc", "6"},          // longer than its data
        {"3", "0", "abcdef", "6"},       // beyond the end
        {"99999999999", "0", "a", "1"},  // too large
        {"6", "0", "ABCDEF", "6"},       // another checksum
    };
    for (const auto& [size, offset, data, length] : chunks) {
        const size_t before = broker.All(reqConfigFileDownload).size();
        ServesChunk(size, offset, data, length);
        EXPECT_TRUE(process->Login());
        EXPECT_EQ(ReadFileBytes(file), "old") << size << " " << offset << " " << length;
        EXPECT_THAT(broker.All(reqConfigFileDownload).size() - before, testing::AnyOf(1, 2));
    }
}

}  // namespace
