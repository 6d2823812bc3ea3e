// The forms of a secret: plain, as it is kept in memory (AES-ECB), and as it is sent. Without the library that a form
// needs, each of these answers the empty text.
#pragma once

#include "runtime/base/uString.h"

String ToMemoryForm(const String& plain);
String FromMemoryForm(const String& cipher);
String EncryptForSending(const String& plain);

String MD5Of(const String& text);
