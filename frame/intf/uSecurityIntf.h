// Ciphers, checksums and digests, and the holder of a typed secret. Ciphers and digests travel as printable text.
#pragma once

#include "runtime/base/uInterface.h"
#include "runtime/base/uString.h"

struct IAES : IUnknown {
    INTERFACE_ID(IUnknown, "b31b52c0-a7a3-4537-aa39-cdfb85bc5ecb");

    virtual String Decrypt(const String& cipher) = 0;
    virtual String Encrypt(const String& plain) = 0;
};

struct IHash : IUnknown {
    INTERFACE_ID(IUnknown, "de15e16f-78b8-4ca6-99f0-3865ab2148df");

    virtual String HashFile(const String& fileName) = 0;
    virtual String HashString(const String& text) = 0;
};

struct IBlowFish : IUnknown {
    INTERFACE_ID(IUnknown, "d26e2193-fa15-4899-860f-35ec43018cf6");

    virtual void SetKey(const String& key) = 0;
    virtual String Encrypt(const String& plain) = 0;
    virtual String Decrypt(const String& cipher) = 0;
};

struct ICRC32 : IUnknown {
    INTERFACE_ID(IUnknown, "e0f251e0-74ed-471c-a220-db5337dc65ec");

    virtual String GetFileCRC(const String& fileName) = 0;
    virtual String GetStrCRC(const String& text) = 0;
    virtual String GetFileCRC32(const String& fileName) = 0;
};

// One secret, kept in its AES-ECB form.
struct IEncodeInfo : IUnknown {
    INTERFACE_ID(IUnknown, "db23c465-8642-4eab-bf2e-2e90774c015f");

    virtual String GetText() = 0;
    virtual void SetText(const String& value) = 0;
    virtual String GetEncodedText() = 0;
};
