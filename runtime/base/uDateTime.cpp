#include "runtime/base/uDateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/base/uConvert.h"
#include "runtime/base/uException.h"
#include "runtime/base/uText.h"
#include "runtime/base/uWindows.h"

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = year(1899) / December / 30;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kFirstDay = (sys_days(year(kFirstYear) / January / 1) - kDayZero).count();
constexpr int kLastDay = (sys_days(year(kLastYear) / December / 31) - kDayZero).count();
constexpr double kMillisecondsPerDay = milliseconds(days(1)).count();

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

// The time of day counts forward on the days before day zero, too: -1.25 is six in the morning.
sys_time<milliseconds> ToTimePoint(TDateTime value) {
    if (!(value > kFirstDay - 1 && value < kLastDay + 1)) return kDayZero;
    const int dayNumber = static_cast<int>(value);
    return kDayZero + days(dayNumber) + milliseconds(std::llround(std::abs(value - dayNumber) * kMillisecondsPerDay));
}

struct TPatternField {
    const char* Letters;
    int TDateTimeFields::*Value;
};

constexpr TPatternField kPatternFields[] = {
    {"yyyy", &TDateTimeFields::Year}, {"mm", &TDateTimeFields::Month},  {"dd", &TDateTimeFields::Day},
    {"hh", &TDateTimeFields::Hour},   {"nn", &TDateTimeFields::Minute}, {"ss", &TDateTimeFields::Second},
};

}  // namespace

TDateTime Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return TryEncodeDateTime({now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds})
        .value_or(0);
}

TDateTime Today() { return DateOf(Now()); }
TDateTime DateOf(TDateTime value) { return std::trunc(value); }

int DaysBetween(TDateTime a, TDateTime b) {
    return static_cast<int>(floor<days>(abs(ToTimePoint(a) - ToTimePoint(b))).count());
}

std::optional<TDateTime> TryEncodeDateTime(const TDateTimeFields& fields) {
    if (!InRange(fields.Year, kFirstYear, kLastYear) || !InRange(fields.Month, 1, 12) || !InRange(fields.Day, 1, 31)
        || !InRange(fields.Hour, 0, 23) || !InRange(fields.Minute, 0, 59) || !InRange(fields.Second, 0, 59)
        || !InRange(fields.Millisecond, 0, 999))
        return std::nullopt;
    const year_month_day date = year(fields.Year) / fields.Month / fields.Day;
    if (!date.ok()) return std::nullopt;

    const double dayNumber = (sys_days(date) - kDayZero).count();
    const milliseconds time =
        hours(fields.Hour) + minutes(fields.Minute) + seconds(fields.Second) + milliseconds(fields.Millisecond);
    return dayNumber + std::copysign(time.count() / kMillisecondsPerDay, dayNumber);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (const auto date = TryEncodeDateTime({year, month, day})) return *date;
    throw EConvertError(Format("%d-%d-%d is not a valid date", year, month, day));
}

TDateTimeFields DecodeDateTime(TDateTime value) {
    const auto point = ToTimePoint(value);
    const year_month_day date = floor<days>(point);
    const hh_mm_ss time(point - floor<days>(point));
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count())};
}

String FormatDateTime(const String& pattern, TDateTime value) {
    const TDateTimeFields fields = DecodeDateTime(value);
    const String letters = pattern.Lower();
    String text;
    bool afterHour = false;
    for (int i = 0, size; i < pattern.Length(); i += size) {
        const auto field = std::ranges::find_if(kPatternFields, [&](const TPatternField& each) {
            return letters.View().substr(i).starts_with(each.Letters);
        });
        if (field == std::end(kPatternFields)) {
            size = CharSize(pattern.View(), i);
            text += pattern.Mid(i, size);
            continue;
        }
        size = static_cast<int>(std::string_view(field->Letters).size());
        const int number = afterHour && field->Value == &TDateTimeFields::Month ? fields.Minute : fields.*field->Value;
        text += (String(size, '0') + IntToStr(number)).Right(size);
        afterHour = field->Value == &TDateTimeFields::Hour;
    }
    return text;
}

String DateToStr(TDateTime value) {
    constexpr int kMaxDateLength = 80;
    const TDateTimeFields fields = DecodeDateTime(value);
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(fields.Year);
    date.wMonth = static_cast<WORD>(fields.Month);
    date.wDay = static_cast<WORD>(fields.Day);
    Wide text(kMaxDateLength);
    if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text.Data(), text.Length()))
        return FromWide(text.Data());
    return FormatDateTime("yyyy-mm-dd", value);  // the system knows no year before 1601
}
