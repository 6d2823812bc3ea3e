// A small table that arrives as one delimited text, whose first row names the fields.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "frame/core/uQNHashedStringList.h"

// Every record has one item for each name. A record or position outside the table throws EQNStringListError.
class TQNGrid {
public:
    using TCompare = std::function<int(const TQNGrid& grid, int index1, int index2)>;

    // `caseSensitive` is the rule for field names. `reserved` is only carried along.
    TQNGrid(String rowDelimiter, String columnDelimiter, bool caseSensitive = false, bool reserved = false);
    virtual ~TQNGrid() = default;

    // Short records are padded and long ones cut. An empty text keeps the names; an empty first row removes them.
    void LoadFromText(const String& text);
    void AssignTo(TQNGrid& dest) const;

    int Count() const { return static_cast<int>(FRecords.size()); }
    int FieldCount() const { return FNames ? FNames->GetCount() : 0; }
    int FieldIndex(const String& name) const;  // -1 when missing; the later of two equal names

    // Empty for an unknown name, for position -1, and when no records came with the names.
    String GetFieldValue(int row, const String& name) const { return GetFieldValue(row, FieldIndex(name)); }
    String GetFieldValue(int row, int position) const;
    String GetRecordField(int record, int field) const;

    // Answers the field's position. A new field gets the default in every record, a present one only by force.
    int AddField(const String& name, const String& defaultValue = {}, bool force = false);
    // Adds the fields of `source` that are missing here, and answers the position here of each of its fields.
    virtual std::vector<int> MapFields(const TQNGrid& source);

    // Field by field, by the user's locale and ignoring case.
    static int CompareRecords(const TQNGrid& grid, int index1, int index2);
    virtual void Sort() { CustomSort(nullptr); }
    virtual void CustomSort(const TCompare& compare);  // an empty comparison means the grid's own

protected:
    virtual std::unique_ptr<TQNHashedStringListEx> NewNamesList() const;
    virtual std::unique_ptr<TQNSafeStringList> NewRecordList() const;

    TCompare FCompare = CompareRecords;

private:
    TQNHashedStringListEx& Names();  // created on first need
    int FindOrAddName(const String& name, bool& found);
    void LoadRow(TQNStrings& list, const String& row) const;
    void AddRecord(const String& row);
    void ExchangeRecords(int index1, int index2) { std::swap(FRecords[index1], FRecords[index2]); }

    bool FEmpty = true;  // until a record row is loaded
    std::unique_ptr<TQNHashedStringListEx> FNames;
    String FRowDelimiter;
    String FColumnDelimiter;
    std::vector<std::unique_ptr<TQNSafeStringList>> FRecords;
    bool FCaseSensitive;
    bool FReserved;
};
