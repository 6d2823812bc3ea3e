// The language library: texts by number and bitmaps by name.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TResEntry : public TDLLEntry<TResEntry, kResLibrary> {
public:
    Intf<ILangEngin> LangEngin() const { return Fetch(api::LangEngin); }
};

inline TResEntry& ResEntry() { return TResEntry::Instance(); }

inline Intf<ILangEngin> GetLangEngin() { return ResEntry().LangEngin(); }

// Empty without the library.
inline String LangText(int id) { return GetLangEngin().Try(&IResIntf::GetString, id); }
