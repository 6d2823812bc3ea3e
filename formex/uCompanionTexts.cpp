// The texts that the extended window reads from and writes for the programs beside it: the WM_COPYDATA commands, the
// host's command line and the command lines that start the companion programs. They need nothing but the runtime.
#include "formex/uCompanions.h"

#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr char kHQWndWord[] = "HQWND";
constexpr char kHQWndPrefix[] = "/HQWnd:";
constexpr char kCloseCommand[] = "CLOSE";
constexpr char kTopCommand[] = "TOP";

// Every byte, a zero byte too: "TOP" with its terminator is no command.
String CopyDataText(const COPYDATASTRUCT& data) {
    if (!data.lpData || data.cbData == 0) return {};
    return String(static_cast<const char*>(data.lpData), static_cast<int>(data.cbData));
}

}  // namespace

TCopyDataCommand CopyDataCommandOf(const COPYDATASTRUCT& data) {
    if (data.dwData != kCopyDataCommand) return TCopyDataCommand::None;
    const String text = CopyDataText(data);
    if (SameText(text, kCloseCommand)) return TCopyDataCommand::Close;
    if (SameText(text, kTopCommand)) return TCopyDataCommand::Top;
    return TCopyDataCommand::None;
}

HWND GetHQWndParam(const TStringArray& arguments) {
    for (const String& argument : arguments) {
        const String trimmed = argument.Trimmed();
        if (!trimmed.Contains(kHQWndWord, Case::Ignore)) continue;
        const int64_t handle = StrToInt64Def(trimmed.Replaced(kHQWndPrefix, {}, Case::Ignore), 0);
        return reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
    }
    return nullptr;
}

String TradeRunParamOf(const TStringArray& arguments, const String& name) {
    for (const String& argument : arguments) {
        const String trimmed = argument.Trimmed();
        if (trimmed.Contains("=") && SameText(trimmed.Before("="), name)) return trimmed.After("=");
    }
    return {};
}

String ExtractFileStem(const String& fileName) {
    const String name = fileName.Mid(fileName.FindLast("\\") + 1);
    const int dot = name.FindLast(".");
    return dot < 0 ? String() : name.Left(dot);
}

// Only a file that is there is a bare path: a quoted name or one with arguments names none.
String CommandLineOf(const String& registryValue) {
    const bool barePath = registryValue.Contains(" ") && FileExists(registryValue);
    return barePath ? QuoteArgument(registryValue) : registryValue;
}
