// The companion program of the tests, placed where a test wants a program beside the login window, and the log that it
// keeps: each start with its command line, its window, and each WM_COPYDATA that it gets.
#pragma once

#include "formex/uCompanions.h"
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uRegistry.h"
#include "runtime/base/uText.h"

// A copy of the companion program under another name.
inline String PlaceCompanion(const String& fileName) {
    ForceDirectories(ExtractFilePath(fileName));
    CopyFileW(Wide(host::AppFolder() + "Companion.exe"), Wide(fileName), FALSE);
    return fileName;
}

// The log that the companion program keeps beside itself; every start of that copy adds to it.
class TCompanionLog {
public:
    explicit TCompanionLog(const String& program) : FFile(ChangeFileExt(program, ".log")) { DeleteFile(FFile); }

    String Text() const { return FromUtf8(ReadFileBytes(FFile).value_or(String())); }
    bool Has(const String& line) const { return Text().Contains(line + "\n"); }
    // The rest of the first line that starts so; empty while there is none.
    String After(const String& head) const {
        for (const String& line : SplitLines(Text()))
            if (line.StartsWith(head)) return line.Mid(head.Length());
        return {};
    }
    HWND Window() const { return reinterpret_cast<HWND>(StrToInt64Def(After("window "), 0)); }

    // Ends every start of the program that has shown its window.
    void EndAll() const {
        for (const String& line : SplitLines(Text())) {
            if (!line.StartsWith("window ")) continue;
            PostMessageW(reinterpret_cast<HWND>(StrToInt64Def(line.Mid(7), 0)), WM_CLOSE, 0, 0);
        }
    }

private:
    String FFile;
};

inline void EndCompanion(const TCompanionLog& log) {
    if (const HWND window = log.Window()) PostMessageW(window, WM_CLOSE, 0, 0);
}

// The companion program as the message client that the registry names, in a folder whose name holds a blank. It is
// ended, and the registry's name taken back, when this goes.
struct TMessageClient {
    TMessageClient() {
        TRegistryKey(HKEY_LOCAL_MACHINE, kMessageClientKey, TRegistryKey::Access::Create)
            .WriteString(kMessageClientValue, ExtractFilePath(Program));
    }
    TMessageClient(const TMessageClient&) = delete;
    TMessageClient& operator=(const TMessageClient&) = delete;
    ~TMessageClient() {
        EndCompanion(Log);
        TRegistryKey::Delete(HKEY_LOCAL_MACHINE, kMessageClientKey);
    }

    const String Program = PlaceCompanion(host::AppFolder() + "消息 客户端\\" + kMessageClientProgram);
    const TCompanionLog Log{Program};
};
