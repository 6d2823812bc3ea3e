#include "frame/core/uQNStringList.h"

#include <algorithm>

#include "frame/core/uQNQuickSort.h"

namespace {

constexpr int kSpareAfterBulkAdd = 16;

}  // namespace

void TQNStringList::Changing() {
    if (!IsUpdating() && OnChanging) OnChanging(*this);
}

void TQNStringList::Changed() {
    if (!IsUpdating() && OnChange) OnChange(*this);
}

void TQNStringList::SetUpdateState(bool updating) { updating ? Changing() : Changed(); }

void TQNStringList::CheckUnsorted() const {
    if (FSorted) Error(SSortedListError);
}

void TQNStringList::SetCapacity(int capacity) {
    const TGuard guard(*this);
    capacity = std::max(capacity, GetCount());
    if (capacity < FCapacity) FList.shrink_to_fit();
    FList.reserve(capacity);
    FCapacity = capacity;
}

void TQNStringList::Grow() {
    const int capacity = FCapacity;
    SetCapacity(capacity + (capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4));
}

String TQNStringList::Get(int index) const {
    const TGuard guard(*this);
    CheckIndex(index);
    return FList[index].Text;
}

void* TQNStringList::GetObject(int index) const {
    const TGuard guard(*this);
    CheckIndex(index);
    return FList[index].Object;
}

void TQNStringList::Put(int index, const String& text) {
    const TGuard guard(*this);
    CheckUnsorted();
    CheckIndex(index);
    Changing();
    FList[index].Text = text;
    Changed();
}

void TQNStringList::PutObject(int index, void* object) {
    const TGuard guard(*this);
    CheckIndex(index);
    Changing();
    FList[index].Object = object;
    Changed();
}

int TQNStringList::AddObject(const String& text, void* object) {
    const TGuard guard(*this);
    int index = FCount;
    if (FSorted && Find(text, index)) {
        if (FDuplicates == TDuplicates::Ignore) return index;
        if (FDuplicates == TDuplicates::Error) Error(SDuplicateString);
    }
    InsertItem(index, text, object);
    return index;
}

void TQNStringList::AddStringArray(const TStringArray& texts) {
    const TGuard guard(*this);
    Changing();
    const int count = FCount + static_cast<int>(texts.size());
    if (count > FCapacity) SetCapacity(count + kSpareAfterBulkAdd);
    for (const String& text : texts) FList.push_back({text});
    FCount = count;
    Changed();
}

void TQNStringList::AddEmpty(int count) {
    if (count > 0) AddStringArray(TStringArray(count));
}

void TQNStringList::InsertObject(int index, const String& text, void* object) {
    const TGuard guard(*this);
    CheckUnsorted();
    if (index != FCount) CheckIndex(index);
    InsertItem(index, text, object);
}

void TQNStringList::InsertItem(int index, const String& text, void* object) {
    Changing();
    if (FCount == FCapacity) Grow();
    FList.insert(FList.begin() + index, {text, object});
    ++FCount;
    Changed();
}

void TQNStringList::Delete(int index) {
    const TGuard guard(*this);
    CheckIndex(index);
    Changing();
    FList.erase(FList.begin() + index);
    --FCount;
    Changed();
}

void TQNStringList::Clear() {
    const TGuard guard(*this);
    if (FList.empty()) return;
    Changing();
    FList.clear();
    FCount = 0;
    SetCapacity(0);
    Changed();
}

void TQNStringList::Exchange(int index1, int index2) {
    const TGuard guard(*this);
    CheckIndex(index1);
    CheckIndex(index2);
    Changing();
    std::swap(FList[index1], FList[index2]);
    Changed();
}

void TQNStringList::Assign(const TQNStrings& source) {
    const TGuard guard(*this);
    const TGuard sourceGuard(source);
    if (const auto* list = dynamic_cast<const TQNStringList*>(&source)) {
        FDuplicates = list->FDuplicates;
        FSorted = list->FSorted;
        FSortCompare = list->FSortCompare;
    }
    TQNStrings::Assign(source);
}

void TQNStringList::SetCaseSensitive(bool value) {
    const TGuard guard(*this);
    FCaseSensitive = value;
}

int TQNStringList::IndexOf(const String& text) const {
    const TGuard guard(*this);
    if (!FSorted) return TQNStrings::IndexOf(text);
    int index = 0;
    return Find(text, index) ? index : -1;
}

bool TQNStringList::Find(const String& text, int& index) const {
    const TGuard guard(*this);
    bool found = false;
    int low = 0;
    for (int high = FCount - 1; low <= high;) {
        const int middle = low + (high - low) / 2;
        const int order = CompareStrings(FList[middle].Text, text);
        if (order < 0) {
            low = middle + 1;
            continue;
        }
        high = middle - 1;
        found = found || order == 0;
        if (order == 0 && FDuplicates != TDuplicates::Accept) low = middle;
    }
    index = low;
    return found;
}

int TQNStringList::CompareItems(const TQNStringList& list, int index1, int index2) {
    return list.CompareStrings(list.Get(index1), list.Get(index2));
}

void TQNStringList::CustomSort(const TCompare& compare) {
    const TGuard guard(*this);
    if (FSorted || FCount < 2) return;
    const TCompare& order = compare ? compare : FSortCompare;
    Changing();
    QuickSort(
        0, FCount - 1, [&](int a, int b) { return order(*this, a, b); },
        [&](int a, int b) { std::swap(FList[a], FList[b]); });
    Changed();
}
