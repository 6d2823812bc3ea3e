// What TradeHost.exe is asked to do.
#pragma once

#include <optional>

#include "host/libs/uTranscript.h"

namespace host {

inline constexpr char kUsage[] =
    "usage: TradeHost [--export NAME] [--user-types MASK] [--password TEXT] [--set KEY=VALUE]... [--headless]"
    " [/HQWnd:HANDLE] [NAME=VALUE]...";

struct TCommandLine {
    // Throws for an argument that it does not understand. "/HQWnd:HANDLE" and NAME=VALUE are the login window's own,
    // which it reads from the command line itself.
    static TCommandLine Parse(const TStringArray& arguments);

    String ExportName;
    std::optional<int> UserTypes;    // the bit mask that a login window is given
    std::optional<String> Password;  // in place of the account's own
    TFieldList Settings;
    bool Headless = false;  // nobody is there to answer a dialog
};

}  // namespace host
