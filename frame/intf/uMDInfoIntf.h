// The conditional orders that an account has kept from an earlier run.
#pragma once

#include <cstdint>

#include "runtime/base/uConvert.h"
#include "runtime/base/uDateTime.h"
#include "runtime/base/uInterface.h"

// The take-profit (upper) or the stop-loss (lower) side of an order.
struct TOrderSide {
    TCurrency TriggerPrice;
    uint8_t EntrustPriceKind = 0;  // indexes TriggerPriceNames
    String CustomEntrustPrice;
    TCurrency PriceOffset;
    String Quantity;
    int QuantityMode = 0;
    int TriggerMode = 0;  // of an order that is relative to an entrusted one: 0 ticks, 1 per cent, 2 a price
    String TriggerAmount;
};

struct IMDInfo : IUnknown {
    INTERFACE_ID(IUnknown, "298e1dcf-2946-44f6-a855-9afece7aaa8a");

    virtual String GetOrderNo() = 0;
    virtual uint8_t GetStatus() = 0;
    virtual uint8_t GetKind() = 0;  // indexes PendingOrderKindNames
    virtual String GetStockCode() = 0;
    virtual String GetDirection() = 0;          // "1" buys
    virtual uint8_t GetTriggerPriceKind() = 0;  // indexes TriggerPriceNames
    virtual TDateTime GetTriggerTime() = 0;     // 0 for none
    virtual TOrderSide GetUpperSide() = 0;
    virtual TOrderSide GetLowerSide() = 0;
    virtual void SetTimeStamp(TDateTime value) = 0;
    virtual void SetRunState(bool started) = 0;
};

struct IMDInfoMana : IUnknown {
    INTERFACE_ID(IUnknown, "11fb6a1a-3143-4c81-98ba-405409a5ce90");

    virtual int GetCount() = 0;
    virtual Intf<IMDInfo> GetItem(int index) = 0;
    virtual Intf<IMDInfo> FindOrder(const String& orderNo) = 0;
    virtual void SkipOrder(const String& orderNo) = 0;
    virtual void SkipAll() = 0;
    virtual int GetPendingCount() = 0;
};
