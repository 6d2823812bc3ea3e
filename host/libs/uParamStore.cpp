#include "host/libs/uParamStore.h"

#include <algorithm>

#include "host/libs/uHostClock.h"
#include "host/libs/uParams.h"
#include "host/libs/uSession.h"
#include "runtime/base/uConvert.h"
#include "runtime/base/uFiles.h"

namespace host {
namespace {

constexpr char kSet[] = "Set";
constexpr char kList[] = "List";
constexpr char kCellsKey[] = "Cells";
constexpr char kScope[] = "cell";  // of an override that holds in one scope alone

// A scope is an element that holds <Set> and <List> elements: the root of a file, or a cell.
TParamNode FindIn(const TParamNode& scope, const char* element, const String& key) {
    for (const TParamNode& child : scope.Children()) {
        if (child.Name() == element && SameText(child.Get("key"), key)) return child;
    }
    return {};
}

TParamNode FindOrAdd(const TParamNode& scope, const char* element, const String& key) {
    if (const TParamNode found = FindIn(scope, element, key)) return found;
    const TParamNode added(element);
    added.Set("key", key);
    return scope.Add(added);
}

void Require(bool condition, const String& place, const String& rule) {
    if (!condition) throw EXmlError(place + ": " + rule);
}

String PlaceOf(const String& parentPlace, const TParamNode& parent, int index) {
    return Format("%s, element %d <%s>", parentPlace, index + 1, parent.Child(index).Name());
}

void CheckScope(const TParamNode& scope, const String& scopePlace);

void CheckCells(const TParamNode& cells, const String& listPlace) {
    for (int i = 0; i < cells.Count(); ++i) {
        const TParamNode cell = cells.Child(i);
        const String place = PlaceOf(listPlace, cells, i);
        Require(TryStrToInt(cell.Get("id")).has_value(), place, "the id must be a number");
        Require(BusinessKindOf(cell) != bkNone || cell.Get("kind").IsEmpty(), place, "unknown business kind");
        CheckScope(cell, place);
    }
}

void CheckScope(const TParamNode& scope, const String& scopePlace) {
    for (int i = 0; i < scope.Count(); ++i) {
        const TParamNode child = scope.Child(i);
        const String place = PlaceOf(scopePlace, scope, i);
        Require(child.Name() == kSet || child.Name() == kList, place, "expected <Set> or <List>");
        Require(!child.Get("key").IsEmpty(), place, "the key is missing");
        if (SameText(child.Get("key"), kCellsKey)) CheckCells(child, place);
    }
}

TParamNode LoadScope(const String& fileName) {
    const TParamNode scope = TParamNode::CopyOf(TXmlNode::Load(fileName));
    CheckScope(scope, fileName);
    return scope;
}

String UserFile() { return ParamFolder() + kUserFile; }

}  // namespace

TParamStore::TParamStore()
    : FSettings(LoadScope(ParamFolder() + kSettingsFile)),
      FUser(FileExists(UserFile()) ? LoadScope(UserFile()) : TParamNode("User")) {}

String TParamStore::Value(int cellId, const String& key) const { return Find(kSet, cellId, key).Get("value"); }

void TParamStore::SetValue(const String& key, const String& value) const {
    FindOrAdd(FUser, kSet, key).Set("value", value);
    while (const TParamNode overridden = FindIn(FOverrides, kSet, key)) overridden.Remove();
}

TParamNode TParamStore::List(int cellId, const String& key) const {
    const TParamNode list = Find(kList, cellId, key);
    return list ? list : FindOrAdd(FSettings, kList, key);
}

TParamNode TParamStore::UserList(const String& key) const {
    // The module changes such a list, so an override takes the place of the saved one.
    if (const TParamNode replacement = FindIn(FOverrides, kList, key)) {
        replacement.Remove();
        FindIn(FUser, kList, key).Remove();
        FUser.Add(replacement);
    }
    return FindOrAdd(FUser, kList, key);
}

TParamNode TParamStore::Cells() const { return List(kNoCellId, kCellsKey); }

TParamNode TParamStore::Cell(int cellId) const {
    return cellId == kNoCellId ? TParamNode() : Cells().Find({{"id", IntToStr(cellId)}});
}

void TParamStore::Save() const {
    const THostTimer timer;
    // A write that fails half-way must not cost the accounts that were saved before.
    const String draft = UserFile() + ".new";
    if (!FUser.ToDocument().SaveDocument(draft) || !MoveFileOver(draft, UserFile())) {
        RecordCall("SaveParams", {{"error", "cannot write " + UserFile()}});
    }
}

void TParamStore::OverrideValue(const String& key, const String& value, int cellId) const {
    const String scope = cellId == kEveryScope ? String() : IntToStr(cellId);
    for (const TParamNode& child : FOverrides.Children()) {
        if (child.Name() == kSet && SameText(child.Get("key"), key) && child.Get(kScope) == scope) child.Remove();
    }
    TParamNode added(kSet);
    added.Set("key", key);
    added.Set("value", value);
    if (!scope.IsEmpty()) added.Set(kScope, scope);
    FOverrides.Add(added);
}

void TParamStore::OverrideList(const String& key, const TParamNode& list) const {
    if (SameText(key, kCellsKey)) CheckCells(list, key);
    list.Set("key", key);
    FindIn(FOverrides, kList, key).Remove();
    FOverrides.Add(list);
}

TParamNode TParamStore::Find(const char* element, int cellId, const String& key) const {
    if (const TParamNode found = FindOverride(element, cellId, key)) return found;
    for (const TParamNode& scope : {FUser, Cell(cellId), FSettings}) {
        if (const TParamNode found = FindIn(scope, element, key)) return found;
    }
    return {};
}

// An override of one scope comes before one of every scope.
TParamNode TParamStore::FindOverride(const char* element, int cellId, const String& key) const {
    TParamNode everywhere;
    for (const TParamNode& child : FOverrides.Children()) {
        if (child.Name() != element || !SameText(child.Get("key"), key)) continue;
        const String scope = child.Get(kScope);
        if (scope.IsEmpty()) {
            if (!everywhere) everywhere = child;
        } else if (scope == IntToStr(cellId)) {
            return child;
        }
    }
    return everywhere;
}

TParamStore& ParamStore() { return Session<TParamStore>(); }

TBusinessKind BusinessKindOf(const TParamNode& cell) {
    const String kind = cell.Get("kind");
    const auto name = std::ranges::find_if(BusinessKindNames, [&](const char* known) { return SameText(kind, known); });
    return name == std::end(BusinessKindNames) ? bkNone : static_cast<TBusinessKind>(name - BusinessKindNames);
}

}  // namespace host
