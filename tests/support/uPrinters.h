// Lets GoogleTest show a String as readable UTF-8. Include it before the first assertion on one.
#pragma once

#include <ostream>

#include "runtime/base/uText.h"

inline void PrintTo(const String& text, std::ostream* out) {
    *out << '"';
    for (const char c : ToUtf8(text)) {
        if (static_cast<unsigned char>(c) < ' ') {
            *out << "\\x" << EncodeHex(String(1, c)).View();
        } else {
            *out << c;
        }
    }
    *out << '"';
}

// Also serves messages that are streamed to an assertion.
inline std::ostream& operator<<(std::ostream& out, const String& text) {
    PrintTo(text, &out);
    return out;
}
