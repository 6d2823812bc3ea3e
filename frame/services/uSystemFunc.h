// What every window and the login process share: the message box, page addresses, the default certificate set-up, and
// small text, date, file and clock helpers.
#pragma once

#include <cstdint>

#include "frame/intf/uGlobalStruct.h"
#include "runtime/base/uDateTime.h"

enum TMsgKind : uint8_t {
    mkInformation,
    mkWarning,
    mkQuestion,         // yes or no
    mkWarningQuestion,  // yes or no, with no as the default
    mkCancelByDefault,  // yes, no or cancel
    mkYesNoCancel,
    mkCancelTryContinue,
};

// Answers the id of the pressed button (IDYES and so on), or -1 when no box can be shown. `buttons` replaces the
// captions of the kind's buttons; they are separated by "||". A text of exactly 13 blanks shows nothing and answers 0.
int ShowMsg(TMsgKind kind, const String& text, HWND owner = nullptr, const String& moreInfoFile = {},
            const String& buttons = {});
int ShowMsgID(TMsgKind kind, int textId, HWND owner = nullptr, const String& buttons = {});

// Field number `n`, counted from 1; empty when there are fewer.
String GetSepField(char separator, const String& text, int n);
String StrOrDefault(const String& text, const String& fallback);

// A web address as it is, or the full name of a local page in the current language.
String PageURL(const String& name);
// A value for the query of a page address: "&" and "#" as %26 and %23, so that it can neither end its field nor the
// query. Everything else goes as it is, since the pages read it so.
String PageQueryValue(const String& value);
// Opens an http or https address in the web browser. Anything else is refused, since it may come from a server.
bool OpenInBrowser(const String& address);
// Always ends with a backslash: ".\" for a name without a folder.
String ExtractFileFolder(const String& fileName);
// Creates missing folders. A failure is not reported.
void SaveTextFile(const String& fileName, const String& text);

// The default client certificate, with the firm library's key password or else the setting's. It reads the system
// parameters, so it belongs on the windows' thread.
TCertInfo DefaultCertInfo();

uint32_t GetMSecTick();
// The trading server's clock, or the local one when the host has none.
TDateTime ServerNow();
String TimeToHHMMSS(TDateTime time);
String DateToYMD(TDateTime date);
// A number of eight digits is YYYYMMDD; any other is a date already. Both throw EConvertError for an impossible date.
TDateTime YMDToDate(int number);
TDateTime YMDStrToDate(const String& text);
