// The national-cryptography libraries of the reference host keep no certificates: their answers are preset by export
// and operation, and each call is a "call" event under the export's name, with its operation and account.
#pragma once

#include <vector>

#include "runtime/base/uString.h"

namespace host {

struct TGmScript {
    struct TAnswer {
        String Export;
        int Op;
        int Answer;
    };

    // Replaces the answer of an export to an operation.
    void Answer(const String& exportName, int op, int answer);
    // The preset answer, else the library's own: a certificate in order, a PIN that passes, the stored PIN.
    int AnswerOf(const String& exportName, int op) const;

    std::vector<TAnswer> Answers;
    // GmConfigInit writes these and answers 1 when RangeKnown.
    bool RangeKnown = false;
    String RangeBegin;
    String RangeEnd;
    // What GmSetPin stored last, which GmGetPin answers as a number. It never goes into the transcript.
    String StoredPin;
    String LastPassword;  // of the last call, for the tests that check what the library was told
};

TGmScript& GmScript();

}  // namespace host
