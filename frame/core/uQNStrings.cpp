#include "frame/core/uQNStrings.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace {

constexpr char kReadError[] = "Cannot read the list";
constexpr char kWriteError[] = "Cannot write the list";

TStringArray SplitAtBreaks(const String& text, const String& lineBreak) {
    if (lineBreak == kLineBreak) return SplitLines(text);
    TStringArray lines = text.Split(lineBreak);
    if (!lines.empty() && lines.back().IsEmpty()) lines.pop_back();
    return lines;
}

bool IsSeparatorAt(const String& text, int start, const String& separator, TSeparatorMode mode) {
    const int stop = start + separator.Length();
    int boundary = start;
    while (boundary < stop) boundary += CharSize(text.View(), boundary);
    if (separator.IsEmpty() || stop > text.Length() || boundary != stop) return false;

    const String candidate = text.Mid(start, separator.Length());
    if (mode == TSeparatorMode::AsciiIgnoreCase) return SameText(candidate, separator);
    const Case rule = mode == TSeparatorMode::LocaleIgnoreCase ? Case::Ignore : Case::Sensitive;
    return CompareByLocale(candidate, separator, rule) == 0;
}

}  // namespace

int CompareByLocale(const String& a, const String& b, Case rule) {
    const Wide wideA(a);
    const Wide wideB(b);
    const DWORD flags = rule == Case::Ignore ? NORM_IGNORECASE : 0;
    return CompareStringW(LOCALE_USER_DEFAULT, flags, wideA, wideA.Length(), wideB, wideB.Length()) - CSTR_EQUAL;
}

TQNStrings::~TQNStrings() {
    if (FStringsAdapter) FStringsAdapter->ReleaseStrings();
}

void TQNStrings::Error(const String& message, int data) { throw EQNStringListError(Format(message, data)); }

void TQNStrings::CheckIndex(int index) const {
    if (index < 0 || index >= GetCount()) Error(SListIndexError, index);
}

void TQNStrings::BeginUpdate() {
    const TGuard guard(*this);
    if (!IsUpdating()) SetUpdateState(true);
    ++FUpdateCount;
}

void TQNStrings::EndUpdate() {
    const TGuard guard(*this);
    if (--FUpdateCount == 0) SetUpdateState(false);
}

// Not a guard object, because EndUpdate runs an event and that may throw.
void TQNStrings::Update(const std::function<void()>& changes) {
    const TGuard guard(*this);
    BeginUpdate();
    try {
        changes();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TQNStrings::Put(int index, const String& text) {
    const TGuard guard(*this);
    CheckIndex(index);
    InsertObject(index, text, GetObject(index));
    Delete(index + 1);
}

int TQNStrings::Add(const String& text) {
    const TGuard guard(*this);
    const int index = GetCount();
    Insert(index, text);
    return index;
}

int TQNStrings::AddObject(const String& text, void* object) {
    const TGuard guard(*this);
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TQNStrings::AddStringArray(const TStringArray& texts) {
    Update([&] {
        for (const String& text : texts) AddObject(text, nullptr);
    });
}

void TQNStrings::InsertObject(int index, const String& text, void* object) {
    const TGuard guard(*this);
    Insert(index, text);
    PutObject(index, object);
}

void TQNStrings::Exchange(int index1, int index2) {
    Update([&] {
        const String text = Get(index1);
        void* object = GetObject(index1);
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, text);
        PutObject(index2, object);
    });
}

void TQNStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    Update([&] {
        CheckIndex(newIndex);
        // Inserting comes first: a list that refuses it must still hold the item.
        const bool forward = newIndex > curIndex;
        InsertObject(forward ? newIndex + 1 : newIndex, Get(curIndex), GetObject(curIndex));
        Delete(forward ? curIndex : curIndex + 1);
    });
}

int TQNStrings::IndexWhere(const std::function<bool(int)>& matches) const {
    const TGuard guard(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (matches(i)) return i;
    return -1;
}

bool TQNStrings::IsSame(const String& a, const String& b) const { return FCaseSensitive ? a == b : SameText(a, b); }

int TQNStrings::CompareStrings(const String& a, const String& b) const {
    return CompareByLocale(a, b, FCaseSensitive ? Case::Sensitive : Case::Ignore);
}

std::optional<String> TQNStrings::NameOf(const String& item) const {
    const int separator = item.Find(String(1, FFormat.NameValueSeparator));
    if (separator == String::kNotFound) return std::nullopt;
    return item.Left(separator);
}

int TQNStrings::IndexOf(const String& text) const {
    return IndexWhere([&](int i) { return IsSame(Get(i), text); });
}

int TQNStrings::IndexOfName(const String& name) const {
    return IndexWhere([&](int i) {
        const auto itemName = NameOf(Get(i));
        return itemName && IsSame(*itemName, name);
    });
}

int TQNStrings::IndexOfObject(const void* object) const {
    return IndexWhere([&](int i) { return GetObject(i) == object; });
}

bool TQNStrings::Equals(const TQNStrings& other) const {
    const TGuard guard(*this);
    return GetCount() == other.GetCount() && IndexWhere([&](int i) { return Get(i) != other.Get(i); }) < 0;
}

void TQNStrings::AddStrings(const TQNStrings& source) { AddStringsFiltered(source, nullptr); }

void TQNStrings::AddStringsFiltered(const TQNStrings& source, const TFilter& filter) {
    Update([&] {
        const TGuard sourceGuard(source);
        for (int i = 0, count = source.GetCount(); i < count; ++i)
            if (!filter || filter(source, i)) AddObject(source.Get(i), source.GetObject(i));
    });
}

void TQNStrings::Assign(const TQNStrings& source) {
    Update([&] {
        const TGuard sourceGuard(source);
        FCaseSensitive = source.FCaseSensitive;
        AssignFiltered(source, nullptr);
    });
}

void TQNStrings::AssignFiltered(const TQNStrings& source, const TFilter& filter) {
    Update([&] {
        if (&source == this) {
            for (int i = GetCount() - 1; i >= 0; --i)
                if (filter && !filter(source, i)) Delete(i);
            return;
        }
        const TGuard sourceGuard(source);
        Clear();
        FFormat = source.FFormat;
        AddStringsFiltered(source, filter);
    });
}

void TQNStrings::AssignTo(TStringArray& dest) const {
    const TGuard guard(*this);
    dest.clear();
    for (int i = 0; i < GetCount(); ++i) dest.push_back(Get(i));
}

String TQNStrings::GetTextStr() const {
    const TGuard guard(*this);
    String text(GetTextLength(), '\0');
    char* next = text.MutableData();
    for (int i = 0; i < GetCount(); ++i) {
        next = std::ranges::copy(Get(i), next).out;
        if (FFormat.TrailingLineBreak || i < GetCount() - 1) next = std::ranges::copy(FFormat.LineBreak, next).out;
    }
    return text;
}

int TQNStrings::GetTextLength() const {
    const TGuard guard(*this);
    int length = 0;
    for (int i = 0; i < GetCount(); ++i) length += Get(i).Length() + FFormat.LineBreak.Length();
    return FFormat.TrailingLineBreak || GetCount() == 0 ? length : length - FFormat.LineBreak.Length();
}

std::unique_ptr<char[]> TQNStrings::GetText() const {
    const String text = GetTextStr();
    auto copy = std::make_unique<char[]>(text.Length() + 1);
    std::ranges::copy(text, copy.get());
    return copy;
}

void TQNStrings::SetTextStr(const String& text) {
    Update([&] {
        Clear();
        AddText(text);
    });
}

void TQNStrings::AddText(const String& text) {
    Update([&] {
        for (const String& line : SplitAtBreaks(text, FFormat.LineBreak)) Add(line);
    });
}

void TQNStrings::SetTextBySeparator(const String& text, const String& separator, TSeparatorMode mode) {
    Update([&] {
        Clear();
        for (int start = 0; start < text.Length();) {
            int stop = start;
            while (stop < text.Length() && !IsSeparatorAt(text, stop, separator, mode))
                stop += CharSize(text.View(), stop);
            Add(text.Mid(start, stop - start));
            start = stop + separator.Length();
        }
    });
}

void TQNStrings::LoadFromFile(const String& fileName) {
    const auto bytes = ReadFileBytes(fileName);
    if (!bytes) throw EQNStringListError(Format("%s from %s", kReadError, fileName));
    SetTextStr(*bytes);
}

void TQNStrings::LoadFromStream(std::istream& stream) {
    if (stream.fail()) Error(kReadError);
    String text;
    for (char c; stream.get(c);) text += c;
    if (stream.bad()) Error(kReadError);
    SetTextStr(text);
}

void TQNStrings::SaveToFile(const String& fileName) const {
    if (!WriteFileBytes(fileName, GetTextStr())) throw EQNStringListError(Format("%s to %s", kWriteError, fileName));
}

void TQNStrings::SaveToStream(std::ostream& stream) const {
    const String text = GetTextStr();
    if (!stream.write(text.CStr(), text.Length())) Error(kWriteError);
}

String TQNStrings::GetLineBreak() const {
    const TGuard guard(*this);
    return FFormat.LineBreak;
}

void TQNStrings::SetLineBreak(const String& value) {
    const TGuard guard(*this);
    FFormat.LineBreak = value;
}

char TQNStrings::GetNameValueSeparator() const {
    const TGuard guard(*this);
    return FFormat.NameValueSeparator;
}

void TQNStrings::SetNameValueSeparator(char value) {
    const TGuard guard(*this);
    FFormat.NameValueSeparator = value;
}

bool TQNStrings::GetTrailingLineBreak() const {
    const TGuard guard(*this);
    return FFormat.TrailingLineBreak;
}

void TQNStrings::SetTrailingLineBreak(bool value) {
    const TGuard guard(*this);
    FFormat.TrailingLineBreak = value;
}

bool TQNStrings::GetCaseSensitive() const {
    const TGuard guard(*this);
    return FCaseSensitive;
}

void TQNStrings::SetStringsAdapter(const Intf<IQNStringsAdapter>& adapter) {
    const TGuard guard(*this);
    if (FStringsAdapter) FStringsAdapter->ReleaseStrings();
    FStringsAdapter = adapter;
    if (FStringsAdapter) FStringsAdapter->ReferenceStrings(this);
}
