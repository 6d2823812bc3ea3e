// What the module's windows offer the host, and what they ask of their owner.
#pragma once

#include <memory>

#include "runtime/base/uInterface.h"

class TControl;
class TEdit;
class TForm;

// A kind of window that a library hands out: calling it creates one, without an owner.
using TFormClass = std::unique_ptr<TForm> (*)();

struct IUIScale : IUnknown {
    INTERFACE_ID(IUnknown, "ced23a91-c599-4f07-af14-cba10b54fefe");

    virtual int GetUIRatio() = 0;  // per cent
    virtual void SetUIRatio(int value) = 0;
    virtual bool CanScale(int newRatio, int oldRatio) = 0;
    virtual void AfterScale(int ratio) = 0;
};

struct ISaveParam : IUnknown {
    INTERFACE_ID(IUnknown, "c90ca3c5-e867-4b81-a66e-daf5995f508b");

    virtual void SaveParam() = 0;
};

struct IWinCtlHandler : IUnknown {
    INTERFACE_ID(IUnknown, "72849a11-76d8-42b3-95e8-30d9b156c237");

    virtual void AddHandle(HWND window) = 0;
};
