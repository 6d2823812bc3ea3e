#include "frame/core/uQNGridRecord.h"

#include <numeric>

#include "frame/core/uQNQuickSort.h"

TQNGrid::TQNGrid(String rowDelimiter, String columnDelimiter, bool caseSensitive, bool reserved)
    : FRowDelimiter(std::move(rowDelimiter)),
      FColumnDelimiter(std::move(columnDelimiter)),
      FCaseSensitive(caseSensitive),
      FReserved(reserved) {}

std::unique_ptr<TQNHashedStringListEx> TQNGrid::NewNamesList() const {
    return std::make_unique<TQNHashedStringListEx>();
}

std::unique_ptr<TQNSafeStringList> TQNGrid::NewRecordList() const { return std::make_unique<TQNSafeStringList>(); }

TQNHashedStringListEx& TQNGrid::Names() {
    if (!FNames) {
        FNames = NewNamesList();
        FNames->SetCaseSensitive(FCaseSensitive);
    }
    return *FNames;
}

void TQNGrid::LoadFromText(const String& text) {
    TQNStringList rows;
    rows.SetLineBreak(FRowDelimiter);
    rows.SetTextStr(text);
    FRecords.clear();
    FEmpty = true;
    if (rows.GetCount() == 0) return;

    LoadRow(Names(), rows.Get(0));
    if (FieldCount() == 0) {
        FNames.reset();
        return;
    }
    for (int i = 1; i < rows.GetCount(); ++i) AddRecord(rows.Get(i));
}

void TQNGrid::LoadRow(TQNStrings& list, const String& row) const {
    list.SetLineBreak(FColumnDelimiter);
    list.SetTextStr(row);
}

void TQNGrid::AddRecord(const String& row) {
    auto record = NewRecordList();
    LoadRow(*record, row);
    record->AddEmpty(FieldCount() - record->GetCount());
    while (record->GetCount() > FieldCount()) record->Delete(record->GetCount() - 1);
    FRecords.push_back(std::move(record));
    FEmpty = false;
}

void TQNGrid::AssignTo(TQNGrid& dest) const {
    if (&dest == this) return;
    dest.FEmpty = FEmpty;
    dest.FRowDelimiter = FRowDelimiter;
    dest.FColumnDelimiter = FColumnDelimiter;
    dest.FCaseSensitive = FCaseSensitive;
    dest.FReserved = FReserved;
    dest.FNames.reset();
    if (FNames) dest.Names().Assign(*FNames);
    dest.FRecords.clear();
    for (const auto& record : FRecords) dest.FRecords.emplace_back(dest.NewRecordList())->Assign(*record);
}

int TQNGrid::FieldIndex(const String& name) const { return FNames ? FNames->IndexOf(name) : -1; }

String TQNGrid::GetFieldValue(int row, int position) const {
    return FEmpty || position == -1 ? String() : GetRecordField(row, position);
}

String TQNGrid::GetRecordField(int record, int field) const {
    if (record < 0 || record >= Count()) TQNStrings::Error(SListIndexError, record);
    return FRecords[record]->Get(field);
}

int TQNGrid::FindOrAddName(const String& name, bool& found) {
    const int index = Names().IndexOf(name);
    found = index >= 0;
    return found ? index : Names().Add(name);
}

int TQNGrid::AddField(const String& name, const String& defaultValue, bool force) {
    bool found = false;
    const int index = FindOrAddName(name, found);
    for (const auto& record : FRecords) {
        if (!found) {
            record->Add(defaultValue);
        } else if (force) {
            record->Put(index, defaultValue);
        }
    }
    return index;
}

std::vector<int> TQNGrid::MapFields(const TQNGrid& source) {
    std::vector<int> map(source.FieldCount());
    if (FNames) {
        for (int i = 0; i < std::ssize(map); ++i) map[i] = AddField(source.FNames->Get(i));
    } else if (source.FNames) {
        Names().Assign(*source.FNames);
        std::iota(map.begin(), map.end(), 0);
    }
    return map;
}

int TQNGrid::CompareRecords(const TQNGrid& grid, int index1, int index2) {
    int order = 0;
    for (int field = 0; field < grid.FieldCount() && order == 0; ++field)
        order = CompareByLocale(grid.GetRecordField(index1, field), grid.GetRecordField(index2, field), Case::Ignore);
    return order;
}

void TQNGrid::CustomSort(const TCompare& compare) {
    const TCompare& order = compare ? compare : FCompare;
    QuickSort(
        0, Count() - 1, [&](int a, int b) { return order(*this, a, b); }, [&](int a, int b) { ExchangeRecords(a, b); });
}
