#include "runtime/base/uConvert.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "runtime/base/uException.h"

namespace {

// The value, when the whole text is one.
template <class Number, class... Options>
std::optional<Number> ParseWhole(std::string_view text, Options... options) {
    Number value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value, options...);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class Number, class... Options>
String Print(Number value, Options... options) {
    char digits[32];
    return String(std::string_view(digits, std::to_chars(digits, std::end(digits), value, options...).ptr));
}

bool SkipPrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the sign off the text and answers whether it was a minus.
bool SkipSign(std::string_view& text) { return !SkipPrefix(text, "+") && SkipPrefix(text, "-"); }

}  // namespace

String IntToStr(int64_t value) { return Print(value); }

String FloatToStr(double value) {
    constexpr int kSignificantDigits = 15;
    return value == 0 ? "0" : Print(value, std::chars_format::general, kSignificantDigits).Upper();
}

String CurrToStr(TCurrency value) {
    const String whole = (value.Scaled < 0 ? "-" : "") + IntToStr(std::abs(value.Scaled / TCurrency::kScale));
    const int64_t fraction = std::abs(value.Scaled % TCurrency::kScale);
    if (fraction == 0) return whole;
    String decimals = IntToStr(TCurrency::kScale + fraction).Mid(1);
    while (decimals.EndsWith("0")) decimals.SetLength(decimals.Length() - 1);
    return whole + '.' + decimals;
}

std::optional<int64_t> TryStrToInt64(const String& text) {
    std::string_view digits = text.View();
    while (digits.starts_with(' ')) digits.remove_prefix(1);
    const bool negative = SkipSign(digits);
    const bool hexadecimal = SkipPrefix(digits, "$") || SkipPrefix(digits, "0x") || SkipPrefix(digits, "0X");
    const auto magnitude = ParseWhole<uint64_t>(digits, hexadecimal ? 16 : 10);
    if (!magnitude || *magnitude > uint64_t{INT64_MAX} + negative) return std::nullopt;
    return static_cast<int64_t>(negative ? 0 - *magnitude : *magnitude);
}

std::optional<int> TryStrToInt(const String& text) {
    const auto value = TryStrToInt64(text);
    if (!value || !std::in_range<int>(*value)) return std::nullopt;
    return static_cast<int>(*value);
}

int StrToInt(const String& text) {
    if (const auto value = TryStrToInt(text)) return *value;
    throw EConvertError(Format("'%s' is not a valid integer value", text));
}

int StrToIntDef(const String& text, int fallback) { return TryStrToInt(text).value_or(fallback); }
int64_t StrToInt64Def(const String& text, int64_t fallback) { return TryStrToInt64(text).value_or(fallback); }

std::optional<double> TryStrToFloat(const String& text) {
    const String trimmed = text.Trimmed();
    std::string_view digits = trimmed.View();
    const bool negative = SkipSign(digits);
    const auto magnitude = ParseWhole<double>(digits);
    if (!magnitude || digits.starts_with('-') || !std::isfinite(*magnitude)) return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

double StrToFloatDef(const String& text, double fallback) { return TryStrToFloat(text).value_or(fallback); }

TCurrency StrToCurrDef(const String& text, TCurrency fallback) {
    constexpr double kLimit = INT64_MAX / TCurrency::kScale;
    const auto value = TryStrToFloat(text);
    if (!value || std::abs(*value) >= kLimit) return fallback;
    if (text.Contains("e", Case::Ignore)) return {std::llround(*value * TCurrency::kScale)};

    // A double cannot hold every digit of a large amount, so the two halves are read apart.
    const String digits = text.Trimmed();
    const int64_t whole = StrToInt64Def(digits.Before("."), 0) * TCurrency::kScale;
    const int64_t fraction = std::llround(StrToFloatDef("0." + digits.After("."), 0) * TCurrency::kScale);
    return {*value < 0 ? whole - fraction : whole + fraction};
}

bool StrToBoolDef(const String& text, bool fallback) {
    if (const auto number = TryStrToFloat(text)) return *number != 0;
    return SameText(text, "true") || (fallback && !SameText(text, "false"));
}

String FormatArgs(const String& pattern, std::initializer_list<TFormatArg> args) {
    String text;
    auto next = args.begin();
    for (int i = 0; i < pattern.Length(); ++i) {
        const char kind = pattern[i] == '%' ? pattern[i + 1] : '\0';
        if (kind == 's' || kind == 'd') {
            if (next != args.end()) text += next++->Text;
            ++i;
        } else {
            text += pattern[i];
            if (kind == '%') ++i;
        }
    }
    return text;
}
