#include "forms/uPendingOrderTexts.h"

namespace {

constexpr uint8_t kCustomPrice = 17;

enum TTriggerMode { tmTicks, tmPercent, tmPrice };

// The columns of one side, and how its trigger reads relative to the base price.
struct TSideColumns {
    const char* Trigger;
    const char* EntrustPrice;
    const char* Quantity;
    const char* TicksFromBase;
    const char* PercentOfBase;
};

constexpr TSideColumns kUpperColumns{"上触发价", "上触发委托价", "上触发委托数量", "基准价+", "基准价+基准价*"};
constexpr TSideColumns kLowerColumns{"下触发价", "下触发委托价", "下触发委托数量", "基准价-", "基准价-基准价*"};

struct TOrderShape {
    bool Upper = false;
    bool Lower = false;
    bool Relative = false;  // to the price of an entrusted order
};

// By order kind, as in PendingOrderKindNames.
constexpr TOrderShape kOrderShapes[] = {
    {.Upper = true, .Lower = true},
    {.Upper = true, .Lower = true},
    {.Lower = true, .Relative = true},
    {.Upper = true, .Relative = true},
    {.Upper = true, .Lower = true, .Relative = true},
    {.Lower = true},
    {.Upper = true},
    {.Upper = true, .Lower = true},
};

String PriceName(uint8_t kind) { return TableEntry(TriggerPriceNames, Low7(kind)); }

String TriggerText(const TOrderSide& side, bool relative, const TSideColumns& columns) {
    switch (relative ? side.TriggerMode : tmPrice) {
        case tmTicks: return columns.TicksFromBase + side.TriggerAmount + "个价位";
        case tmPercent: return columns.PercentOfBase + side.TriggerAmount + "%";
        case tmPrice: return CurrToStr(side.TriggerPrice);
        default: return {};
    }
}

String EntrustPriceText(const TOrderSide& side) {
    const TCurrency offset = side.PriceOffset;
    if (side.EntrustPriceKind == kCustomPrice)
        return CurrToStr({StrToCurrDef(side.CustomEntrustPrice, {}).Scaled + offset.Scaled});
    if (offset.Scaled == 0) return PriceName(side.EntrustPriceKind);
    return PriceName(side.EntrustPriceKind) + (offset.Scaled > 0 ? "+" : "") + CurrToStr(offset);
}

String QuantityText(const TOrderSide& side, const TOptions& options) {
    return side.Quantity == "0" ? options.ListValue("PositionSelect", IntToStr(side.QuantityMode)) : side.Quantity;
}

}  // namespace

TOrderCells DescribeOrder(IMDInfo& order, const TOptions& options) {
    const TDateTime triggerTime = order.GetTriggerTime();
    TOrderCells cells = {
        {"埋单类型", TableEntry(PendingOrderKindNames, order.GetKind())},
        {"股票代码", order.GetStockCode()},
        {"买卖方向", order.GetDirection() == "1" ? "买入" : "卖出"},
        {"触发价位", PriceName(order.GetTriggerPriceKind())},
        {"触发时间", triggerTime == 0 ? String() : FormatDateTime("hh:nn:ss", triggerTime)},
        {"埋单编号", order.GetOrderNo()},
    };

    const TOrderShape shape = TableEntry(kOrderShapes, order.GetKind());
    const auto describe = [&](const TOrderSide& side, const TSideColumns& columns) {
        cells.emplace_back(columns.Trigger, TriggerText(side, shape.Relative, columns));
        cells.emplace_back(columns.EntrustPrice, EntrustPriceText(side));
        cells.emplace_back(columns.Quantity, QuantityText(side, options));
    };
    if (shape.Upper) describe(order.GetUpperSide(), kUpperColumns);
    if (shape.Lower) describe(order.GetLowerSide(), kLowerColumns);
    return cells;
}
