// The skin library.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TSkinEntry : public TDLLEntry<TSkinEntry, kSkinLibrary> {
public:
    Intf<ISkin> SkinInft() const { return Fetch(api::SkinInft); }
    int SkinCtl(TControl* control) const { return Call(api::SkinCtl, 0, control); }
    void SkinDefault() const { SkinInft().Try(&ISkin::LoadSkin, ""); }
};

inline TSkinEntry& SkinEntry() { return TSkinEntry::Instance(); }
