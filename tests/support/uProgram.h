// A program of the application folder that a test starts, from its start to its end.
#pragma once

#include "host/libs/uSession.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uSystem.h"
#include "runtime/base/uText.h"

struct TRun {
    DWORD ExitCode = STILL_ACTIVE;
    String Output;
};

// Its output goes to a file.
class TProgram {
public:
    explicit TProgram(const String& program, const String& arguments = {})
        : FOutputFile(host::AppFolder() + program + ".output.txt") {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        STARTUPINFOW startup{.cb = sizeof startup, .dwFlags = STARTF_USESTDHANDLES};
        FOutput = CreateFileW(Wide(FOutputFile), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
        startup.hStdOutput = startup.hStdError = FOutput;
        Wide commandLine(QuoteArgument(host::AppFolder() + program) + " " + arguments);
        CreateProcessW(nullptr, commandLine.Data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &FChild);
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;
    ~TProgram() {
        if (FChild.hProcess && !HasEnded()) TerminateProcess(FChild.hProcess, STILL_ACTIVE);
        CloseHandle(FChild.hThread);
        CloseHandle(FChild.hProcess);
        CloseHandle(FOutput);
    }

    DWORD ProcessId() const { return FChild.dwProcessId; }
    DWORD ThreadId() const { return FChild.dwThreadId; }  // the one with the windows
    bool HasEnded(DWORD waitMs = 0) const { return WaitForSingleObject(FChild.hProcess, waitMs) != WAIT_TIMEOUT; }

    // A program that has not ended after `patienceMs` is ended, with the code STILL_ACTIVE.
    TRun Finish(DWORD patienceMs = kPatienceMs) {
        TRun run;
        if (FChild.hProcess) {
            if (!HasEnded(patienceMs)) TerminateProcess(FChild.hProcess, STILL_ACTIVE);
            GetExitCodeProcess(FChild.hProcess, &run.ExitCode);
        }
        CloseHandle(std::exchange(FOutput, nullptr));
        run.Output = FromUtf8(ReadFileBytes(FOutputFile).value_or(String()));
        return run;
    }

private:
    static constexpr DWORD kPatienceMs = 90000;

    String FOutputFile;  // one for each program, since two may run at once
    HANDLE FOutput = nullptr;
    PROCESS_INFORMATION FChild{};
};

inline TRun RunProgram(const String& program, const String& arguments = {}) {
    return TProgram(program, arguments).Finish();
}
