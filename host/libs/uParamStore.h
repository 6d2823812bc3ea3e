// The contents of the parameter files, and the order in which their layers answer for a key.
#pragma once

#include "frame/intf/uGlobalConst.h"
#include "host/libs/uParamNode.h"

namespace host {

// A key is looked for among the overrides, then in the user's file, in the cell, and in the shared settings.
// The case of a key does not matter.
class TParamStore {
public:
    TParamStore();

    String Value(int cellId, const String& key) const;
    void SetValue(const String& key, const String& value) const;  // for every cell
    TParamNode List(int cellId, const String& key) const;         // an empty one when there is none
    TParamNode UserList(const String& key) const;                 // a list that is saved in the user's file
    TParamNode Cells() const;
    TParamNode Cell(int cellId) const;
    void Save() const;

    // `cellId` is kEveryScope, or the one scope that the value holds in: a cell, kSystemCellId or kNoCellId.
    void OverrideValue(const String& key, const String& value, int cellId) const;
    void OverrideList(const String& key, const TParamNode& list) const;

private:
    TParamNode Find(const char* element, int cellId, const String& key) const;
    TParamNode FindOverride(const char* element, int cellId, const String& key) const;

    TParamNode FSettings;
    TParamNode FUser;
    TParamNode FOverrides{"Overrides"};
};

TParamStore& ParamStore();

TBusinessKind BusinessKindOf(const TParamNode& cell);

}  // namespace host
