#include "frame/services/uSystemFunc.h"

#include <cmath>
#include <iterator>

#include "frame/core/uSystemConst.h"
#include "frame/entries/uCoreObjEntry.h"
#include "frame/entries/uResEntry.h"
#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uOptions.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"
#include "runtime/base/uText.h"

namespace {

struct TBoxStyle {
    TTextId Caption;
    int Flags;
};

// By TMsgKind.
constexpr TBoxStyle kBoxStyles[] = {
    {txtInformation, MB_ICONINFORMATION},
    {txtWarning, MB_ICONWARNING},
    {txtQuestion, MB_ICONQUESTION | MB_YESNO},
    {txtQuestion, MB_ICONWARNING | MB_YESNO | MB_DEFBUTTON2},
    {txtQuestion, MB_ICONQUESTION | MB_YESNOCANCEL | MB_DEFBUTTON3},
    {txtQuestion, MB_ICONQUESTION | MB_YESNOCANCEL},
    {txtQuestion, MB_ICONQUESTION | MB_CANCELTRYCONTINUE},
};

constexpr int kSilentTextLength = 13;

// Agreed with the firm's certificate library: added to each character of the request.
constexpr char kFirmRequestAddend = 17;
constexpr int kFirmPasswordSize = 32;

// The key password from the firm's library, when that is installed and has one.
std::optional<String> FirmKeyPassword() {
    const String fileName = SystemConst().AppPath() + kFirmCertLibrary;
    if (!FileExists(fileName)) return {};
    const TLibrary library(fileName);
    const auto getCertinfo = Resolve(library.Handle(), api::getCertinfo);
    if (!getCertinfo) return {};

    String request;
    for (const char digit : FormatDateTime("YYYYMMDDHHMM", Now())) request += char(digit + kFirmRequestAddend);
    String buffer(kFirmPasswordSize, '\0');
    if (getCertinfo(request.CStr(), buffer.MutableData()) != 0) return {};
    return FieldText(buffer.View());
}

}  // namespace

int ShowMsg(TMsgKind kind, const String& text, HWND owner, const String& moreInfoFile, const String& buttons) {
    if (text == String(kSilentTextLength, ' ')) return 0;
    if (kind >= std::size(kBoxStyles)) return -1;
    const TBoxStyle& style = kBoxStyles[kind];
    return SysMessageBox(text, LangText(style.Caption), style.Flags, owner, moreInfoFile, buttons);
}

int ShowMsgID(TMsgKind kind, int textId, HWND owner, const String& buttons) {
    return ShowMsg(kind, LangText(textId), owner, "", buttons);
}

String GetSepField(char separator, const String& text, int n) {
    const TStringArray fields = text.Split(String(1, separator));
    return n >= 1 && n <= std::ssize(fields) ? fields[n - 1] : String();
}

String StrOrDefault(const String& text, const String& fallback) { return text.IsEmpty() ? fallback : text; }

String PageURL(const String& name) {
    if (name.Length() > 4 && name.StartsWith("http", Case::Ignore)) return name.Trimmed();

    String page = name.Replaced("<exepath>", SystemConst().AppPath(), Case::Ignore).Lower();
    if (!page.Contains(":\\")) page = SystemConst().ParamPath() + page;
    return (page + GetLangEngin().Try(&ILangEngin::GetLangSuffix) + ".htm").Trimmed();
}

String PageQueryValue(const String& value) { return value.Replaced("&", "%26").Replaced("#", "%23"); }

bool OpenInBrowser(const String& address) {
    const bool isWeb = address.StartsWith("http://", Case::Ignore) || address.StartsWith("https://", Case::Ignore);
    return isWeb && ShellOpen("Open", "iexplore.exe", QuoteArgument(address));
}

String ExtractFileFolder(const String& fileName) {
    const String folder = StrOrDefault(ExtractFilePath(fileName), ".");
    return folder.EndsWith("\\") ? folder : folder + "\\";
}

void SaveTextFile(const String& fileName, const String& text) { WriteFileBytes(fileName, text); }

TCertInfo DefaultCertInfo() {
    const String appPath = SystemConst().AppPath();
    const std::optional<String> firmPassword = FirmKeyPassword();
    return {
        .CAName = CANames[0],
        .CertFile = appPath + "Cert\\cert.pem",
        .KeyFile = appPath + "Cert\\key.pem",
        .KeyPassword = firmPassword ? *firmPassword : SystemOptions().Text("DefaultKeyPassword"),
    };
}

uint32_t GetMSecTick() {
    static const int64_t frequency = [] {
        LARGE_INTEGER ticksPerSecond{};
        return QueryPerformanceFrequency(&ticksPerSecond) ? ticksPerSecond.QuadPart : 0;
    }();
    if (frequency <= 0) return GetTickCount();

    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<uint32_t>(std::llround(static_cast<double>(counter.QuadPart) / frequency * 1000));
}

TDateTime ServerNow() {
    const Intf<IServerTime> clock = GetServerTime();
    return clock ? clock->Now() : Now();
}

String TimeToHHMMSS(TDateTime time) { return FormatDateTime("HHMMSS", time); }
String DateToYMD(TDateTime date) { return FormatDateTime("YYYYMMDD", date); }

TDateTime YMDToDate(int number) {
    if (number < 10001010 || number > 99999999) return number;
    return EncodeDate(number / 10000, number % 10000 / 100, number % 100);
}

TDateTime YMDStrToDate(const String& text) { return text.Length() == 1 ? -1 : YMDToDate(StrToIntDef(text, 0)); }
