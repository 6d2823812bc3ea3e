#include "host/libs/uGmScript.h"

#include <algorithm>

#include "host/libs/uSession.h"

namespace host {
namespace {

// What the libraries answer unless a test says otherwise.
struct TDefaultAnswer {
    const char* Export;
    int Answer;
};
constexpr TDefaultAnswer kDefaultAnswers[] = {
    {"GmCert", 1},        // applied for or renewed
    {"GmCertStatus", 0},  // a certificate of the scheme is there
    {"GmCheck", 1},       // the PIN is asked for
    {"GmSetPin", 1},     {"GmGetDiskInfo", 0},
};

}  // namespace

void TGmScript::Answer(const String& exportName, int op, int answer) {
    std::erase_if(Answers, [&](const TAnswer& each) { return each.Export == exportName && each.Op == op; });
    Answers.push_back({exportName, op, answer});
}

int TGmScript::AnswerOf(const String& exportName, int op) const {
    const auto preset =
        std::ranges::find_if(Answers, [&](const TAnswer& each) { return each.Export == exportName && each.Op == op; });
    if (preset != Answers.end()) return preset->Answer;
    const auto usual =
        std::ranges::find_if(kDefaultAnswers, [&](const auto& each) { return exportName == each.Export; });
    return usual != std::end(kDefaultAnswers) ? usual->Answer : 0;
}

TGmScript& GmScript() { return Session<TGmScript>(); }

}  // namespace host
