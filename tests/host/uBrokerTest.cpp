// The simulated broker and network, through the exports that the module uses.
#include "frame/intf/uHostExports.h"
#include "host/libs/uCertificates.h"
#include "host/libs/uCiphers.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

template <class Description>
auto HostExport(const Description& description) {
    return Resolve(GetModuleHandleW(Wide(kBizContnrLibrary)), description);
}

template <class I = ITradeLoginRequest>
Intf<I> NewRequest(int number) {
    Intf<IUnknown> item;
    HostExport(api::ItemByID)(item, I::Iid, number);
    return item.As<I>();
}

String Encrypted(const String& plain) {
    const TMemFuncs memory{GetProcessHeap(),
                           [](HANDLE heap, uint32_t size) WINAPI { return HeapAlloc(heap, 0, size); }};
    int length = 0;
    void* data = nullptr;
    HostExport(api::Encrypt)(plain.Length(), plain.CStr(), length, data, &memory);
    const Finally release([&] { HeapFree(memory.Heap, 0, data); });
    return String(static_cast<const char*>(data), length);
}

class Broker : public HostTest {
protected:
    // The client's name, or the error.
    String LogIn(const String& number, const String& password, int requestNo = reqTradeLogin) {
        const auto request = NewRequest(requestNo);
        request->SetAccount(account);
        request->SetAccountContent(number);
        request->SetPassword(password);
        if (!request->Execute(kWaitForAnswer)) return request->GetErrorText();
        String error;
        if (request->GetResult()->GetErrorInfo(error)) return error;
        return request->GetResult()->GetItem(0).As<IStockItem>()->GetClientName();
    }

    Intf<IAccount> account = LoggedInAccount();
};

TEST_F(Broker, AdmitsOnlyTheRightPasswordInTheRightForm) {
    EXPECT_EQ(LogIn(kAccountNo, Encrypted(kPassword)), "张三");
    EXPECT_EQ(LogIn(kAccountNo, kPassword, reqAuthLogin), "张三");

    broker.Answers(reqTradeLogin).Record({{"client_name", "李四"}});
    EXPECT_EQ(LogIn(kAccountNo, Encrypted(kPassword)), "李四");
    EXPECT_EQ(LogIn(kAccountNo, Encrypted("wrong")), host::kWrongPasswordText);
    EXPECT_EQ(LogIn(kAccountNo, kPassword), host::kWrongPasswordText);
    EXPECT_EQ(LogIn("999", Encrypted(kPassword)), host::kWrongPasswordText);

    EXPECT_FALSE(transcript.Text().Contains(kPassword));
    EXPECT_FALSE(transcript.Text().Contains(Encrypted(kPassword)));
    EXPECT_TRUE(transcript.Text().Contains("request 1001 account_content=10001234 password=***"));
}

TEST_F(Broker, PasswordChangeNeedsTheOldPassword) {
    const auto change = [](const String& oldPassword, const String& newPassword) {
        const auto request = NewRequest<IBizRequest>(reqPasswordChange);
        request->SetValue("fund_account", kAccountNo);
        request->SetOldPassword(Encrypted(oldPassword));
        request->SetNewPassword(Encrypted(newPassword));
        request->Execute(kWaitForAnswer);
    };
    change(kPassword, "New.456");
    change(kPassword, "Stolen.789");
    EXPECT_EQ(LogIn(kAccountNo, Encrypted("New.456")), "张三");
}

TEST_F(Broker, AnswersComeInOrderAndTheLastRepeats) {
    const auto request = NewRequest(reqReservedInfo);
    const auto next = [&] {
        return request->Execute(kWaitForAnswer) ? request->GetValue("n") : request->GetErrorText();
    };
    broker.Answers(reqReservedInfo).Fails(-7, "late");
    broker.Answers(reqReservedInfo, {{"n", "2"}});
    EXPECT_THAT((TStringArray{next(), next(), next()}), ElementsAre("late", "2", "2"));
    broker.Answers(reqReservedInfo, {{"n", "3"}});
    EXPECT_EQ(next(), "3");
}

TEST_F(Broker, MessageDuringTheWaitCanCloseTheConnection) {
    const TIMERPROC cancel = [](HWND, UINT, UINT_PTR timer, DWORD) WINAPI {
        KillTimer(nullptr, timer);
        host::Accounts()->GetCurrentAccount()->GetConnection()->Disconnect(0);
    };
    broker.Answers(reqTradeLogin).During([&] { SetTimer(nullptr, 0, 1, cancel); }).Delayed(20000);
    EXPECT_EQ(LogIn(kAccountNo, Encrypted(kPassword)), host::kNotConnectedText);
    // Nothing reaches the broker any more, with or without an account.
    EXPECT_EQ(LogIn(kAccountNo, Encrypted(kPassword)), host::kNotConnectedText);
    EXPECT_FALSE(NewRequest(reqReservedInfo)->Execute(kWaitForAnswer));
    EXPECT_THAT(broker.Numbers(), ElementsAre(reqTradeLogin));
}

TEST_F(Broker, SpeedTestPassesOverARefusingSite) {
    network.FastestSite = "深圳主站";
    network.Refuse("深圳主站", 1);
    Intf<ISpeedTest> test;
    HostExport(api::SpeedTestIntf)(test);
    for (const char* expected : {"上海主站", "深圳主站"}) {
        test->SetServerList(account->GetParam()->GetTradeServers(), nullptr, 1);
        ASSERT_TRUE(test->Execute(0, 0, 0, 0, false));
        EXPECT_EQ(test->GetFastSite()->GetServer()->GetSiteName(), expected);
        EXPECT_TRUE(test->GetFastSite()->GetTcpClient()->IsConnected());
    }
}

TEST_F(Broker, SubAccountDoesNotKeepItsParentAlive) {
    Intf<IAccount> parent = host::NewUnlistedAccount();
    parent->SetConnection(host::NewOpenConnection());
    const Intf<IAccount> child = parent->AddAccountGroup()->NewAccount(true);
    EXPECT_EQ(child->GetLinkedAccount()->GetLinkStatus()->GetState(), kLinkUsable);
    parent = nullptr;
    EXPECT_FALSE(child->GetLinkedAccount());
}

TEST_F(Broker, FileDescribesAnswers) {
    WriteFileBytes(host::AppFolder() + "Broker.xml", R"(<Broker>
        <Answer Request="1043" Failure="late" ErrorNo="-1008"/>
        <Answer Request="1043" Error="no"><Values a="1"/><Table Name="t"><Record x="1" y="2"/></Table></Answer>
        </Broker>)");
    host::TBroker fresh;
    EXPECT_EQ(fresh.Serve({reqReservedInfo}, nullptr).FailureNo, -1008);
    const host::TReply reply = fresh.Serve({reqReservedInfo}, nullptr);
    EXPECT_EQ(reply.ErrorText, "no");
    EXPECT_EQ(reply.Values["a"], "1");
    EXPECT_EQ(reply.LongValues["t"], "x\1y\0021\0012");
}

// The firm's certificate library, as the module finds it once it is installed.
TEST_F(Broker, FirmLibraryFillsItsAnswerWithTheFilesKeyPassword) {
    const String password = "0123456789abcdefghijklmnopqrstuv";
    WriteFileBytes(host::AppFolder() + "Broker.xml",
                   "<Broker><Certificates FirmKeyPassword=\"" + password + "xyz\"/></Broker>");
    EXPECT_EQ(host::TCertificates().FirmKeyPassword, password + "xyz");

    const TLibrary library(host::AppFolder() + "plugins\\" + kFirmCertLibrary);
    const auto getCertinfo = Resolve(library.Handle(), api::getCertinfo);
    ASSERT_TRUE(getCertinfo);
    host::Certificates().FirmKeyPassword = password + "xyz";
    char answer[33];
    std::fill(std::begin(answer), std::end(answer), '!');
    EXPECT_EQ(getCertinfo("CACG", answer), 0);  // "2026", each character raised by 17
    EXPECT_EQ(String(answer, sizeof answer), password + "!");
    host::Certificates().FirmKeyPassword = "";
    EXPECT_NE(getCertinfo("CACG", answer), 0);

    const auto calls = transcript.Events("call", "getCertinfo");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Fields["time"], "2026");
    EXPECT_FALSE(transcript.Text().Contains(password));
}

TEST_F(Broker, MalformedFileIsNamedWithThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Broker><Answer Request="1"/><Answer Request="x"/></Broker>)", "Broker/Answer[2]: Request is not a number"},
        {R"(<Broker><Account Number="1"/></Broker>)", "Broker/Account[1]: Password is missing"},
        {"<Broker><Acount/></Broker>", "unknown element Acount"},
        {"<?xml version='1.0' encoding='UTF-8'?>\n<Broker>\n<Answer Request=1/>\n</Broker>\n", "Broker.xml(3,"},
        {"<Broker>\n<Answer></Broker>\n\n", "Broker.xml(2,"},
    };
    for (const auto& [xml, place] : cases) {
        WriteFileBytes(host::AppFolder() + "Broker.xml", xml);
        EXPECT_THAT([] { host::TBroker(); },
                    testing::ThrowsMessage<EXmlError>(testing::AllOf(HasSubstr("Broker.xml"), HasSubstr(place))));
    }
}

}  // namespace
