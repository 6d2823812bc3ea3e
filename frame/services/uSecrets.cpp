#include "frame/services/uSecrets.h"

#include "frame/entries/uPassWordEntry.h"
#include "frame/entries/uSecurityEntry.h"

String ToMemoryForm(const String& plain) { return SecurityEntry().LoadAESECB().Try(&IAES::Encrypt, plain); }
String FromMemoryForm(const String& cipher) { return SecurityEntry().LoadAESECB().Try(&IAES::Decrypt, cipher); }
String EncryptForSending(const String& plain) { return PassWordEntry().Encrypt(plain); }

String MD5Of(const String& text) { return SecurityEntry().LoadMD5().Try(&IHash::HashString, text); }
