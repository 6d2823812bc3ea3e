// The application that host and module share: its message loop, its forms and its hidden main window.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/ui/uForm.h"
#include "runtime/ui/uMessages.h"

class TMainWindowHook;

// Adopt makes it the owner of a form.
class TApplication : public TComponent {
public:
    const String& Title() const { return FTitle; }  // at first the name of the program
    void SetTitle(const String& value);
    HWND Handle();  // a hidden top-level window

    // A form that the application owns. It becomes the main form when there is none.
    template <class Form, class... Args>
    Form& CreateForm(Args&&... args) {
        Form& form = Adopt(::CreateForm<Form>(std::forward<Args>(args)...));
        if (!MainForm()) SetMainForm(&form);
        return form;
    }
    TForm* MainForm() const { return FMainForm.Get(); }
    void SetMainForm(TForm* form) { FMainForm = form; }
    const std::vector<TForm*>& Forms() const { return FForms; }  // all that exist, shown or not, the oldest first
    TForm* ActiveForm() const;
    // Frees the forms that the application owns and whose class lives in that library, which is about to go.
    void FreeFormsOf(HMODULE module);

    void Run();              // shows the main form, if there is one, and handles messages until Terminate
    void ProcessMessages();  // those that are waiting
    void HandleMessage();    // one, for which it waits unless the application is terminated
    void Terminate();        // ends Run and every modal run
    bool Terminated() const { return FTerminated; }
    void CancelTermination();
    void Restore();  // brings minimised forms back

    // The cursor over all forms; with crDefault each control shows its own.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    // Told of each exception that left a handler. Without it the message is shown in a box.
    std::function<void(const String& message)> OnException;

private:
    friend TApplication& Application();
    friend class TForm;
    friend class TMainWindowHook;

    TApplication();
    bool WndProc(TMessage& message);
    bool ProcessMessage();
    void FreeWhenIdle(TForm& form);
    void FreeReleasedForms();

    String FTitle;
    std::unique_ptr<TMessageWindow> FWindow;
    TWeak<TForm> FMainForm;
    std::vector<TForm*> FForms;
    std::vector<TWeak<TForm>> FReleasedForms;
    std::vector<TMainWindowHook*> FHooks;
    TCursor FCursor = crDefault;
    bool FTerminated = false;
};

TApplication& Application();

// While this lives, its handler sees the messages of the application's window first.
class TMainWindowHook {
public:
    explicit TMainWindowHook(TMessageHandler handler);
    TMainWindowHook(const TMainWindowHook&) = delete;
    TMainWindowHook& operator=(const TMainWindowHook&) = delete;
    ~TMainWindowHook();

private:
    friend class TApplication;

    TMessageHandler FHandler;
};

// Shows a cursor over all forms while this lives.
class TCursorScope {
public:
    explicit TCursorScope(TCursor cursor) : FPrevious(Application().Cursor()) { Application().SetCursor(cursor); }
    TCursorScope(const TCursorScope&) = delete;
    TCursorScope& operator=(const TCursorScope&) = delete;
    ~TCursorScope() { Application().SetCursor(FPrevious); }

private:
    TCursor FPrevious;
};
