#include "forms/shared/uSecureInput.h"

#include <algorithm>

#include "frame/entries/uSysAPIsEntry.h"
#include "frame/services/uControlFunc.h"

namespace {

struct TKeyRange {
    DWORD First, Last;
};

constexpr TKeyRange kCapturedKeys[] = {
    {VK_BACK, VK_BACK},   {VK_SNAPSHOT, VK_SNAPSHOT}, {VK_DELETE, VK_DELETE}, {'0', '9'},           {'A', 'Z'},
    {VK_NUMPAD0, VK_ADD}, {VK_SUBTRACT, VK_DIVIDE},   {VK_OEM_1, VK_OEM_3},   {VK_OEM_4, VK_OEM_7},
};

// A hook procedure has no context of its own.
std::vector<const TSecureInput*> liveInputs;

bool IsCaptured(DWORD key) {
    return std::ranges::any_of(kCapturedKeys,
                               [key](TKeyRange range) { return key >= range.First && key <= range.Last; });
}

// The thread's key state lags behind the hook by the keys that still wait in the thread's queue. So the hook follows
// Caps Lock itself, from the thread's state when it is installed; the keyboard has no other record of the toggle.
class TCapsLock {
public:
    void Sync() {
        FOn = GetKeyState(VK_CAPITAL) & 1;
        FDown = GetAsyncKeyState(VK_CAPITAL) < 0;
    }
    // A key that repeats, or that a second hook of the chain sees again, toggles nothing.
    void Follow(WPARAM msg, const KBDLLHOOKSTRUCT& key) {
        if (key.vkCode != VK_CAPITAL) return;
        const bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        if (down && !FDown) FOn = !FOn;
        FDown = down;
    }
    bool On() const { return FOn; }

private:
    bool FOn = false;
    bool FDown = false;
};

TCapsLock capsLock;

// Shift, Ctrl and Alt are read from the keyboard itself.
char CharacterOf(const KBDLLHOOKSTRUCT& key) {
    constexpr BYTE kDown = 0x80, kToggled = 0x01;
    BYTE state[256] = {};
    for (const int modifier : {VK_SHIFT, VK_CONTROL, VK_MENU})
        state[modifier] = GetAsyncKeyState(modifier) < 0 ? kDown : 0;
    state[VK_CAPITAL] = capsLock.On() ? kToggled : 0;
    WORD characters[2] = {};
    return ToAscii(key.vkCode, key.scanCode, state, characters, 0) == 1 ? static_cast<char>(characters[0]) : '\0';
}

// The full stop has the number of the Delete key, so it travels under that of its own key.
WPARAM SecureCodeOf(const KBDLLHOOKSTRUCT& key) {
    if (key.vkCode == VK_DELETE) return VK_DELETE;
    const char character = CharacterOf(key);
    if (character == '>') return character;
    if (character == '.' || key.vkCode == VK_DECIMAL || key.vkCode == VK_OEM_PERIOD) return VK_OEM_PERIOD;
    return static_cast<BYTE>(character);
}

// The hook sees the keys of every program, and a thread keeps a focus of its own while another is in front.
bool ReceivesKeys(TEdit& edit) {
    return edit.HandleAllocated() && GetFocus() == edit.Handle()
        && GetForegroundWindow() == GetAncestor(edit.Handle(), GA_ROOT);
}

}  // namespace

TSecureInput::TSecureInput(TTimer& tmrHook)
    : FTimer(tmrHook), FWindow([this](TMessage& message) { return SecureInputWndProc(message); }) {
    FTimer.OnTimer = [this] { tmrHookTimer(); };
    liveInputs.push_back(this);
}

TSecureInput::~TSecureInput() {
    std::erase(liveInputs, this);
    FTimer.SetEnabled(false);
    for (const TField& field : FFields) field.Edit->OnEnter = field.Edit->OnExit = nullptr;
}

void TSecureInput::Protect(TEdit& edit, Intf<IEncodeInfo> holder, std::function<TSecretRule()> rule) {
    FFields.push_back({&edit, std::move(holder), std::move(rule)});
    edit.KeysOnly = true;
    edit.OnEnter = [this] {
        InstallHook();  // a quick first key must not get ahead of the timer
        FTimer.SetEnabled(true);
    };
    edit.OnExit = [this] {
        FTimer.SetEnabled(false);
        FHook.reset();
    };
    edit.OnKeyDown = [this, &edit](WORD& key, TShiftState) { EditKeyDown(edit, key); };
    edit.OnKeyPress = [](wchar_t& key) {
        if (key != VK_RETURN) key = 0;
    };
}

void TSecureInput::ShowSoftKeyboard(TControl& button, TEdit& edit, const Intf<IEncodeInfo>& holder,
                                    const String& allowed) {
    FTimer.SetEnabled(true);
    const POINT corner = button.ClientToScreen({0, 0});
    SysSoftKeyBoardInput(corner.x, corner.x + 1, corner.y, &edit, holder, allowed);
    edit.MoveCaretToEnd();
}

void TSecureInput::Stop() {
    FTimer.SetEnabled(false);
    FHook.reset();
}

LRESULT CALLBACK TSecureInput::SecureInputHookProc(int code, WPARAM wParam, LPARAM lParam) {
    bool taken = false;
    if (code == HC_ACTION) {
        RunGuarded([&] {
            const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
            capsLock.Follow(wParam, key);
            taken =
                std::ranges::any_of(liveInputs, [&](const TSecureInput* input) { return input->TakeKey(wParam, key); });
        });
    }
    return taken ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}

bool TSecureInput::TakeKey(WPARAM msg, const KBDLLHOOKSTRUCT& key) const {
    const TField* field = IsCaptured(key.vkCode) ? FocusedField() : nullptr;
    if (!field) return false;
    if (msg == WM_KEYUP) return key.vkCode != VK_OEM_3;
    if (msg != WM_KEYDOWN) return false;
    // The window is this thread's, so the message is handled before SendMessageW returns, with the focus unchanged.
    FTakenBy = field;
    const Finally handled([this] { FTakenBy = nullptr; });
    SendMessageW(FWindow.Handle(), WM_SECUREINPUT, SecureCodeOf(key), 0);
    return true;
}

bool TSecureInput::SecureInputWndProc(TMessage& message) const {
    if (message.Msg != WM_SECUREINPUT) return false;
    if (const TField* field = FTakenBy ? FTakenBy : FocusedField()) {
        const TSecretRule rule = field->Rule();
        field->Holder->SetText(MaskedEditKey(message.WParam, *field->Edit, field->Holder->GetText(), rule.Allowed,
                                             rule.MaskChar, rule.MaxLength));
    }
    return true;
}

const TSecureInput::TField* TSecureInput::FocusedField() const {
    const auto field = std::ranges::find_if(FFields, [](const TField& each) { return ReceivesKeys(*each.Edit); });
    return field == FFields.end() ? nullptr : &*field;
}

void TSecureInput::InstallHook() {
    if (FHook) return;
    capsLock.Sync();
    FHook.reset(SetWindowsHookExW(WH_KEYBOARD_LL, SecureInputHookProc, ModuleOfAddress(&liveInputs), 0));
}

void TSecureInput::tmrHookTimer() {
    if (FocusedField()) {
        InstallHook();
    } else {
        FHook.reset();
    }
}

// A Delete that got past the hook would shorten the mask and leave the secret as it is.
void TSecureInput::EditKeyDown(TEdit& edit, WORD& key) {
    InstallHook();
    const bool movesFocus = key == VK_UP || key == VK_DOWN;
    if (movesFocus) edit.Form()->SelectNext(&edit, key == VK_DOWN);
    if (movesFocus || key == VK_DELETE) key = 0;
}

void SetSecretText(TEdit& edit, IEncodeInfo& holder, const String& text) {
    edit.Clear();
    holder.SetText(text);
    edit.SetText(String(text.Length(), kMaskChar));
}
