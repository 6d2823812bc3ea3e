// Login.dll in programs of its own: the reference host, and one that has no container.
#include <functional>

#include "host/libs/uParams.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"
#include "tests/support/uDriver.h"
#include "tests/support/uHostTest.h"
#include "tests/support/uProgram.h"

namespace {

// A person at the window of another program. The keys and the mouse are the display's, so they reach whatever window
// is in front; and since that program runs on by itself, each step waits until it shows the step's effect.
class TPerson {
public:
    explicit TPerson(const TProgram& program) : FProgram(program) {}

    void BringForward(const String& caption) {
        WaitFor("the window \"" + caption + '"', [&] {
            FWindow = FindWindowW(L"TForm", Wide(caption));
            DWORD owner = 0;
            if (FWindow) GetWindowThreadProcessId(FWindow, &owner);
            return owner == FProgram.ProcessId() && IsWindowVisible(FWindow);
        });
        // Without a window manager nobody else gives it the keyboard.
        SetForegroundWindow(FWindow);
        WaitFor("the window to be in front", [&] { return GetForegroundWindow() == FWindow && Focus(); });
        Synchronise();
    }

    // The control that has the focus, of a class such as "Edit" or "ComboBox".
    HWND Focus(const wchar_t* className = nullptr) const {
        GUITHREADINFO info{.cbSize = sizeof info};
        if (!GetGUIThreadInfo(FProgram.ThreadId(), &info) || !info.hwndFocus) return nullptr;
        wchar_t itsClass[64] = {};
        GetClassNameW(info.hwndFocus, itsClass, std::size(itsClass));
        return !className || _wcsicmp(itsClass, className) == 0 ? info.hwndFocus : nullptr;
    }

    // Presses a key that takes the focus elsewhere, and waits until a control of the class has it.
    HWND MoveFocus(WORD key, const wchar_t* className) {
        const HWND from = Focus();
        FKeys.Press(key);
        HWND to = nullptr;
        WaitFor("the focus to move", [&] { return (to = Focus(className)) && to != from; });
        Synchronise();
        return to;
    }

    void Type(const String& text, const String& shown) {
        const HWND control = Focus();
        FKeys.Type(text);
        WaitForText(control, shown);
    }

    void WaitForText(HWND control, const String& shown) const {
        WaitFor("\"" + shown + "\" to show", [&] { return TextOf(control) == shown; });
    }

    void Press(WORD key) { FKeys.Press(key); }

    void Click(POINT clientPoint) {
        ClientToScreen(FWindow, &clientPoint);
        const auto normalised = [](LONG position, int metric) {
            return (position * 2 + 1) * 0x8000 / GetSystemMetrics(metric);
        };
        INPUT inputs[] = {
            {.type = INPUT_MOUSE,
             .mi = {.dx = normalised(clientPoint.x, SM_CXSCREEN),
                    .dy = normalised(clientPoint.y, SM_CYSCREEN),
                    .dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE}},
            {.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_LEFTDOWN}},
            {.type = INPUT_MOUSE, .mi = {.dwFlags = MOUSEEVENTF_LEFTUP}},
        };
        SendInput(std::size(inputs), inputs, sizeof inputs[0]);
    }

    static String TextOf(HWND control) {
        wchar_t text[256] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                            kPatienceMs, &length);
        return FromWide({text, length});
    }

private:
    static constexpr DWORD kPatienceMs = sizeof(void*) == 4 ? 60000 : 20000;  // the 32-bit side may be emulated

    void WaitFor(const String& what, const std::function<bool()>& condition) const {
        const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
        while (!condition()) {
            if (FProgram.HasEnded(10) || GetTickCount64() > deadline) throw Exception("Waited in vain for " + what);
        }
    }

    // Once this returns, the program has handled what came before, such as a change of focus and the hook that it
    // installs then.
    void Synchronise() const { SendMessageTimeoutW(FWindow, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, nullptr); }

    const TProgram& FProgram;
    HWND FWindow = nullptr;
    TDriver FKeys;
};

using Programs = HostTest;

// Much longer than the host takes to start and end, even emulated.
constexpr DWORD kAtOnceMs = 30000;

TEST_F(Programs, ModuleShutsDownTwiceWithoutAContainer) { EXPECT_EQ(RunProgram("BareHost.exe").ExitCode, 0u); }

TEST_F(Programs, HostEndsWithTheOutcomeOfTheBackgroundLogin) {
    const struct {
        const char* Arguments;
        DWORD ExitCode;
        const char* LastLine;
    } cases[] = {
        {"--export BackLogin", 0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
        {"--export BackLogin --password WRONG", 1, "\nresult=0\n"},
        // The login window reads these itself.
        {"--export BackLogin /HQWnd:0 biz=12", 0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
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

// The caption that the example gives its window.
constexpr char kWindowCaption[] = "青岚证券网上交易";

TEST_F(Programs, HostPrintsWhatThePersonAtTheWindowChose) {
    constexpr char kCommPassword[] = "Comm.456";
    WriteFileBytes(host::AppFolder() + "Broker.xml",
                   ToUtf8(Format(R"(<Broker>
          <Account Number="%s" Password="%s" CommPassword="%s"><Record client_name="张三" branch_no="1"/></Account>
        </Broker>)",
                                 kAccountNo, kPassword, kCommPassword)));
    // With the keyboard alone, and the communication password in place of the check code, which only a person reads.
    const auto logIn = [&](TPerson& person) {
        person.Type(kAccountNo, kAccountNo);
        person.MoveFocus(VK_RETURN, L"Edit");
        person.Type(kPassword, "*********");
        const HWND secType = person.MoveFocus(VK_TAB, L"ComboBox");
        person.Press(VK_DOWN);
        person.WaitForText(secType, "通讯密码");
        person.MoveFocus(VK_RETURN, L"Edit");
        person.Type(kCommPassword, "********");
        person.Press(VK_RETURN);
    };
    const auto leave = [](TPerson& person) { person.Press(VK_ESCAPE); };
    constexpr char kOpenWindow[] = "--export LoginWithParam --set ShowUserType=1 --set LoginShowHQInitInfo=1";
    const struct {
        const char* Arguments;
        std::function<void(TPerson&)> Script;
        DWORD ExitCode;
        const char* LastLine;
    } cases[] = {
        {"--export LoginWithParam", logIn, 0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
        // Where the layout puts the button 独立行情.
        {"--export LoginWithParam --set ShowUserType=1",
         [](TPerson& person) {
             person.Type(kAccountNo, kAccountNo);
             person.Click({30 + 256 + 45, 20 + 2 + 13});
         },
         0, "\nresult=2 kind=2 account=10001234 name=\n"},
        {"--export Login", leave, 1, "\nresult=0\n"},
        {"--export DLLLogin", leave, 1, "\nresult=0\n"},
        {kOpenWindow, logIn, 0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
        {kOpenWindow, leave, 1, "\nresult=0\n"},
    };
    for (const auto& [arguments, script, exitCode, lastLine] : cases) {
        SCOPED_TRACE(arguments);
        TProgram host("TradeHost.exe", arguments);
        TPerson person(host);
        EXPECT_NO_THROW({
            person.BringForward(kWindowCaption);
            script(person);
        });
        const TRun run = host.Finish();
        SCOPED_TRACE(run.Output.CStr());
        EXPECT_EQ(run.ExitCode, exitCode);
        EXPECT_TRUE(run.Output.EndsWith(lastLine));
        EXPECT_EQ(run.Output.Contains("call SendLoginInfo"), String(arguments) == kOpenWindow);
        EXPECT_FALSE(run.Output.Contains(kPassword) || run.Output.Contains(kCommPassword));
    }
}

TEST_F(Programs, HostHasItsBackgroundLoginAuthenticatedAgain) {
    const struct {
        std::function<void(TPerson&)> Script;
        DWORD ExitCode;
        const char* LastLine;
    } cases[] = {
        // The edit holds the code itself; only its look is masked.
        {[](TPerson& person) {
             person.Type("654321", "654321");
             person.Press(VK_RETURN);
         },
         0, "\nresult=1 kind=1 account=10001234 name=张三\n"},
        {[](TPerson& person) { person.Press(VK_ESCAPE); }, 1, "\nresult=0\n"},
    };
    for (const auto& [script, exitCode, lastLine] : cases) {
        TProgram host("TradeHost.exe", "--export RSAKeyLogin");
        TPerson person(host);
        EXPECT_NO_THROW({
            person.BringForward("重登录");
            script(person);
        });
        const TRun run = host.Finish();
        SCOPED_TRACE(run.Output.CStr());
        EXPECT_EQ(run.ExitCode, exitCode);
        EXPECT_TRUE(run.Output.EndsWith(lastLine));
        EXPECT_EQ(run.Output.Contains("call NotifyReLogin"), exitCode == 0);
        EXPECT_FALSE(run.Output.Contains(kPassword));
    }
}

TEST_F(Programs, HostShowsNoWindowWhenNobodyIsThere) {
    const TRun run = RunProgram("TradeHost.exe", "--export LoginWithParam --headless");
    EXPECT_EQ(run.ExitCode, 2u);
    EXPECT_THAT(run.Output.CStr(), testing::HasSubstr("LoginWithParam shows a window"));
}

// A file that says something wrong, or one cut short or left empty as a write that was cut off leaves it: the host
// ends at once, with an error that names the file and the place.
TEST_F(Programs, HostReportsAMalformedFileAsAnError) {
    const String broker = host::AppFolder() + "Broker.xml";
    const String settings = host::ParamFolder() + host::kSettingsFile;
    const String user = host::ParamFolder() + host::kUserFile;
    const String brokerBytes = *ReadFileBytes(broker);
    const String settingsBytes = *ReadFileBytes(settings);
    const struct {
        String File;
        String Bytes;
        const char* Error;
    } cases[] = {
        {broker, R"(<Broker><Network Delay="soon"/></Broker>)", "Broker.xml: Broker/Network[1]: Delay is not a number"},
        {settings, settingsBytes.Left(settingsBytes.Find("  <!-- The broker's window")), "Settings.xml(9,1): error"},
        {user, "\xEF\xBB\xBF", "User.xml(1,1): error"},
    };
    for (const auto& [file, bytes, error] : cases) {
        WriteFileBytes(broker, brokerBytes);
        WriteFileBytes(settings, settingsBytes);
        DeleteFileW(Wide(user));
        WriteFileBytes(file, bytes);
        const TRun run = TProgram("TradeHost.exe").Finish(kAtOnceMs);
        EXPECT_EQ(run.ExitCode, 2u) << error;
        EXPECT_THAT(run.Output.CStr(), testing::HasSubstr(error));
    }
}

}  // namespace
