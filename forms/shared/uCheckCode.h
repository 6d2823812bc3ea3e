// The four digits that the user copies from a picture. Only their encrypted form is kept.
#pragma once

#include "runtime/ui/uImage.h"

struct TCheckCodeStyle {
    TColor BackColor = clWhite;
    int LineCount = 0;
    bool KeepFours = false;  // otherwise each 4 becomes a 6
};

// Makes a new code, shows the image with it, and answers the code: for a window that keeps the code as it is.
String DrawNewCheckCode(TImage& image, const TCheckCodeStyle& style = {});

class TCheckCode {
public:
    // Makes a new code, and shows the image with it.
    void Renew(TImage& image, const TCheckCodeStyle& style = {});
    // Nothing matches before the first code, or without the cipher.
    bool Matches(const String& typed) const;
    const String& Cipher() const { return FCipher; }

private:
    String FCipher;
};
