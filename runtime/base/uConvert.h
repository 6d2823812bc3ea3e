// Numbers to texts and back, and formatting. None of it depends on the user's locale.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "runtime/base/uString.h"

// An amount of money, exact to four decimals.
struct TCurrency {
    static constexpr int64_t kScale = 10000;
    int64_t Scaled = 0;

    friend constexpr auto operator<=>(TCurrency, TCurrency) = default;
};

String IntToStr(int64_t value);
String FloatToStr(double value);    // at most 15 significant digits, no trailing zeros
String CurrToStr(TCurrency value);  // no trailing zeros

// An integer is optional leading blanks, an optional sign, and decimal digits or "$" or "0x" with hexadecimal ones.
// One that does not fit its type is not a number.
std::optional<int64_t> TryStrToInt64(const String& text);
std::optional<int> TryStrToInt(const String& text);
int StrToInt(const String& text);  // throws EConvertError
int StrToIntDef(const String& text, int fallback);
int64_t StrToInt64Def(const String& text, int64_t fallback);

std::optional<double> TryStrToFloat(const String& text);  // finite numbers only
double StrToFloatDef(const String& text, double fallback);
TCurrency StrToCurrDef(const String& text, TCurrency fallback);
// A number (true unless 0), or "true" or "false" in any case.
bool StrToBoolDef(const String& text, bool fallback);

struct TFormatArg {
    TFormatArg(const String& text) : Text(text) {}
    TFormatArg(const char* text) : Text(text) {}
    TFormatArg(std::integral auto number) : Text(IntToStr(number)) {}

    String Text;
};

String FormatArgs(const String& pattern, std::initializer_list<TFormatArg> args);

// Each %s or %d takes the next argument (the empty text when none is left) and %% is a per-cent sign. Anything else
// stays as it is, so a pattern from a language file can do no harm.
template <class... Args>
String Format(const String& pattern, const Args&... args) {
    return FormatArgs(pattern, {TFormatArg(args)...});
}
