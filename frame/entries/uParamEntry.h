// The parameter library's XML parsers and made-up server lists.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TParamEntry : public TDLLEntry<TParamEntry, kParamLibrary> {
public:
    Intf<IParamParser> DLLParser(const String& fileName) const { return Fetch(api::DLLParser, fileName); }
    Intf<IServerList> MakeServerList(const TSiteServerInfoDynArray& sites) const {
        return Fetch(api::MakeServerList, sites);
    }
    bool RemoveDLLParser(const String& fileName, bool save) const {
        return Call(api::RemoveDLLParser, false, fileName, save);
    }
};

inline TParamEntry& ParamEntry() { return TParamEntry::Instance(); }
