// The application's paths, handles and fonts. Every path lies under the folder of the host's executable.
#pragma once

#include "frame/core/uSingleton.h"
#include "runtime/base/uString.h"
#include "runtime/base/uWindows.h"
#include "runtime/ui/uGraphics.h"

class TSystemConst : public TSingleton {
public:
    TSystemConst();
    static TSystemConst& Instance() { return TSingletonList::GetInstance<TSystemConst>(); }

    bool AppTerminated() const;
    String AppName() const;
    HWND AppHandle() const;
    HWND AppMainFormHandle() const;
    HMODULE AppModuleHandle() const { return GetModuleHandleW(nullptr); }
    String AppExeName() const { return FExeName; }
    const TFont* AppFont() const;  // null without a main form
    HFONT SysFont() const;

    // Folders end with a backslash. Reading one creates it, except for AppPath.
    String AppPath() const { return FAppPath; }
    String AppDLLPath() const { return Folder("DLL\\"); }
    String AppLangPath() const { return Folder("Lang\\"); }
    String AppSkinPath() const { return Folder("Skin\\"); }
    String AppTempPath() const { return Folder("Temp\\"); }
    String AppUpdateTempPath() const { return Folder("UpdateTemp\\"); }
    String ParamPath() const { return Folder("Params\\"); }
    String PlugInsPath() const { return Folder("PlugIns\\"); }
    String SoundPath() const { return Folder("Sound\\"); }
    String QnCompManInsPath() const { return Folder(""); }
    String SysLogPath() const { return Folder("Logs\\"); }
    String UpdateHistoryFile() const { return ParamPath() + "UpdateHistory.htm"; }

private:
    String Folder(const String& name) const;

    String FExeName;
    String FAppPath;
};

inline TSystemConst& SystemConst() { return TSystemConst::Instance(); }
