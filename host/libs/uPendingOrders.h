// The conditional orders that an account has kept from an earlier run.
#pragma once

#include <optional>
#include <vector>

#include "frame/intf/uMDInfoIntf.h"

namespace host {

struct TPendingOrder {
    String OrderNo;
    uint8_t Status = 1;
    uint8_t Kind = 0;
    String StockCode;
    String Direction = "1";
    uint8_t TriggerPriceKind = 0;
    TDateTime TriggerTime = 0;
    TOrderSide UpperSide;
    TOrderSide LowerSide;

    // What the user decided. An order is pending until it is started, paused or skipped.
    TDateTime TimeStamp = 0;
    std::optional<bool> Started;
    bool Skipped = false;
};

// The manager of `orders`, which belong to `owner`.
Intf<IMDInfoMana> NewOrderManager(Intf<IUnknown> owner, std::vector<TPendingOrder>& orders);

}  // namespace host
