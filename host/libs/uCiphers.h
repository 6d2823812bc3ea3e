// The security-primitives and password-encryption libraries. Ciphers and digests are hexadecimal text in capitals.
// A text that was not made with a cipher's key decrypts to the empty text.
#pragma once

#include "frame/intf/uSecurityIntf.h"

namespace host {

// Each key is a system setting of 32 hexadecimal digits.
inline constexpr char kMemoryKeySetting[] = "MemoryCipherKey";
inline constexpr char kAutoLoginKeySetting[] = "AutoLoginCipherKey";
inline constexpr char kPasswordKeySetting[] = "PasswordCipherKey";

Intf<IAES> MemoryCipher();     // the object of LoadAESECB
Intf<IAES> AutoLoginCipher();  // the object of LoadAES

// What a trading server makes of a result of the export "Encrypt".
String DecryptSentPassword(const String& cipher);

String Md5Of(const String& text);
String Sha1Of(const String& text);
String Crc32Of(const String& bytes);

}  // namespace host
