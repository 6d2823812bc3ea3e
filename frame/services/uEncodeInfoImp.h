// The holder in which a window keeps a typed secret, encrypted.
#pragma once

#include "frame/entries/uSecurityEntry.h"

// Without the cipher it takes nothing and answers empty texts.
class TEncodeInfo : public TInterfacedObject<IEncodeInfo> {
public:
    String GetText() override { return FAES.Try(&IAES::Decrypt, FEncodedText); }
    void SetText(const String& value) override { FEncodedText = FAES.Try(&IAES::Encrypt, value); }
    String GetEncodedText() override { return FEncodedText; }

private:
    Intf<IAES> FAES = SecurityEntry().LoadAESECB();
    String FEncodedText = FAES.Try(&IAES::Encrypt, "");
};
