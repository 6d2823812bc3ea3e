// The password-encryption library, through which every password goes before it is sent.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TPassWordEntry : public TDLLEntry<TPassWordEntry, kPassWordLibrary> {
public:
    TPassWordEntry();
    ~TPassWordEntry() override;

    // The form for sending; empty, never the plain text, when the library fails or is missing. The library works on a
    // copy that is wiped afterwards. The caller's text stays whole, and is wiped when its last holder drops it.
    String Encrypt(const String& plain) const;

private:
    TMemFuncs FMemFuncs;  // over a private heap, so that neither side depends on the other's memory manager
};

inline TPassWordEntry& PassWordEntry() { return TPassWordEntry::Instance(); }
