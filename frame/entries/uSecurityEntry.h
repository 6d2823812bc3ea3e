// The security-primitives library: ciphers, checksums and digests.
#pragma once

#include "frame/core/uDLLEntryBase.h"

class TSecurityEntry : public TDLLEntry<TSecurityEntry, kSecurityLibrary> {
public:
    Intf<IAES> LoadAES() const { return Fetch(api::LoadAES); }
    Intf<IAES> LoadAESECB() const { return Fetch(api::LoadAESECB); }
    Intf<IBlowFish> LoadBlowFish() const { return Fetch(api::LoadBlowFish); }
    Intf<ICRC32> LoadCRC32() const { return Fetch(api::LoadCRC32); }
    Intf<IHash> LoadMD5() const { return Fetch(api::LoadMD5); }
    Intf<IHash> LoadSHA1() const { return Fetch(api::LoadSHA1); }
};

inline TSecurityEntry& SecurityEntry() { return TSecurityEntry::Instance(); }
