// Dates and times.
#pragma once

#include <optional>

#include "runtime/base/uString.h"

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

struct TDateTimeFields {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TDateTime Now();  // local time
TDateTime Today();
TDateTime DateOf(TDateTime value);          // without the time of day
int DaysBetween(TDateTime a, TDateTime b);  // whole days, never negative

// Nothing for an impossible date or time, or a year outside 1 to 9999.
std::optional<TDateTime> TryEncodeDateTime(const TDateTimeFields& fields);
TDateTime EncodeDate(int year, int month, int day);  // throws EConvertError
TDateTimeFields DecodeDateTime(TDateTime value);     // the fields of 0 for a value that is no date

// Replaces yyyy, mm, dd, hh, nn and ss in any case. An mm that is the next field after hh means minutes.
String FormatDateTime(const String& pattern, TDateTime value);
// The date in the user's short form.
String DateToStr(TDateTime value);
