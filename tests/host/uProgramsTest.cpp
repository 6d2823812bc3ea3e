// Login.dll in programs of its own: the reference host, and one that has no container.
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uHostTest.h"

namespace {

struct TRun {
    DWORD ExitCode = STILL_ACTIVE;
    String Output;
};

// Runs a program of the application folder to its end.
TRun RunProgram(const String& program, const String& arguments = {}) {
    constexpr DWORD kPatienceMs = 90000;
    const String outputFile = host::AppFolder() + "output.txt";
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
    startup.hStdOutput = startup.hStdError =
        CreateFileW(Wide(outputFile), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    Wide commandLine(QuoteArgument(host::AppFolder() + program) + " " + arguments);

    TRun run;
    PROCESS_INFORMATION child{};
    if (CreateProcessW(nullptr, commandLine.Data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) {
        if (WaitForSingleObject(child.hProcess, kPatienceMs) == WAIT_TIMEOUT)
            TerminateProcess(child.hProcess, STILL_ACTIVE);
        GetExitCodeProcess(child.hProcess, &run.ExitCode);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    CloseHandle(startup.hStdOutput);
    run.Output = FromUtf8(ReadFileBytes(outputFile).value_or(String()));
    return run;
}

using Programs = HostTest;

TEST_F(Programs, ModuleShutsDownTwiceWithoutAContainer) { EXPECT_EQ(RunProgram("BareHost.exe").ExitCode, 0u); }

TEST_F(Programs, HostEndsWithTheOutcomeOfTheBackgroundLogin) {
    const struct {
        const char* Arguments;
        DWORD ExitCode;
        const char* LastLine;
    } cases[] = {
        {"--export BackLogin", 0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
        {"--export BackLogin --password WRONG", 1, "\nresult=0\n"},
    };
    for (const auto& [arguments, exitCode, lastLine] : cases) {
        const TRun run = RunProgram("TradeHost.exe", arguments);
        SCOPED_TRACE(run.Output.CStr());
        EXPECT_EQ(run.ExitCode, exitCode);
        EXPECT_TRUE(run.Output.Contains("request 1001 "));
        EXPECT_TRUE(run.Output.EndsWith(lastLine));
        EXPECT_FALSE(run.Output.Contains(kPassword));
    }
}

TEST_F(Programs, HostReportsAMalformedFileAsAnError) {
    WriteFileBytes(host::AppFolder() + "Broker.xml", R"(<Broker><Network Delay="soon"/></Broker>)");
    const TRun run = RunProgram("TradeHost.exe");
    EXPECT_EQ(run.ExitCode, 2u);
    EXPECT_THAT(run.Output.CStr(), testing::HasSubstr("Broker.xml: Broker/Network[1]: Delay is not a number"));
}

}  // namespace
