// Secure keyboard input. While a secret edit has the focus, a low-level hook takes the keys before the edit sees them
// and applies them to the edit's holder; the edit itself gets only mask characters.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "frame/intf/uSecurityIntf.h"
#include "runtime/ui/uEdit.h"
#include "runtime/ui/uTimer.h"

// From the hook to the hidden window. WParam is a key as MaskedEditKey takes it.
inline constexpr UINT WM_SECUREINPUT = WM_USER + 1;

inline constexpr char kMaskChar = '*';

// What a secret edit takes and shows.
struct TSecretRule {
    String Allowed;     // empty for every character
    int MaxLength = 0;  // 0 for any length
    char MaskChar = kMaskChar;
};

// The hook and the hidden window of one form. It must go before the timer and the edits.
class TSecureInput {
public:
    explicit TSecureInput(TTimer& tmrHook);
    TSecureInput(const TSecureInput&) = delete;
    TSecureInput& operator=(const TSecureInput&) = delete;
    ~TSecureInput();

    // Takes over the edit's OnEnter, OnExit, OnKeyDown and OnKeyPress. The rule is asked for at each key.
    void Protect(TEdit& edit, Intf<IEncodeInfo> holder, std::function<TSecretRule()> rule);
    // Opens the host's soft keyboard at the button. The edit need not be a protected one.
    void ShowSoftKeyboard(TControl& button, TEdit& edit, const Intf<IEncodeInfo>& holder, const String& allowed);
    // When the window closes: the timer stops and the hook goes.
    void Stop();

private:
    struct TField {
        TEdit* Edit;
        Intf<IEncodeInfo> Holder;
        std::function<TSecretRule()> Rule;
    };
    struct TUnhook {
        void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
    };

    static LRESULT CALLBACK SecureInputHookProc(int code, WPARAM wParam, LPARAM lParam);
    bool TakeKey(WPARAM msg, const KBDLLHOOKSTRUCT& key) const;
    bool SecureInputWndProc(TMessage& message) const;
    const TField* FocusedField() const;
    void InstallHook();
    void tmrHookTimer();
    void EditKeyDown(TEdit& edit, WORD& key);

    TTimer& FTimer;
    std::vector<TField> FFields;
    TMessageWindow FWindow;
    std::unique_ptr<std::remove_pointer_t<HHOOK>, TUnhook> FHook;
    mutable const TField* FTakenBy = nullptr;  // while the hook hands its key to the window
};

// Puts a secret into the holder, and one mask character for each of its characters into the edit.
void SetSecretText(TEdit& edit, IEncodeInfo& holder, const String& text);
