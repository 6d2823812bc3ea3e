#include "host/libs/uPendingOrders.h"

#include <algorithm>

namespace host {
namespace {

class TOrder : public TInterfacedObject<IMDInfo> {
public:
    TOrder(Intf<IUnknown> owner, std::vector<TPendingOrder>& orders, int index)
        : FOwner(std::move(owner)), FOrders(orders), FIndex(index) {}

    String GetOrderNo() override { return Order().OrderNo; }
    uint8_t GetStatus() override { return Order().Status; }
    uint8_t GetKind() override { return Order().Kind; }
    String GetStockCode() override { return Order().StockCode; }
    String GetDirection() override { return Order().Direction; }
    uint8_t GetTriggerPriceKind() override { return Order().TriggerPriceKind; }
    TDateTime GetTriggerTime() override { return Order().TriggerTime; }
    TOrderSide GetUpperSide() override { return Order().UpperSide; }
    TOrderSide GetLowerSide() override { return Order().LowerSide; }
    void SetTimeStamp(TDateTime value) override { Order().TimeStamp = value; }
    void SetRunState(bool started) override { Order().Started = started; }

private:
    TPendingOrder& Order() { return FOrders.at(FIndex); }

    Intf<IUnknown> FOwner;
    std::vector<TPendingOrder>& FOrders;
    int FIndex;
};

class TOrderManager : public TInterfacedObject<IMDInfoMana> {
public:
    TOrderManager(Intf<IUnknown> owner, std::vector<TPendingOrder>& orders)
        : FOwner(std::move(owner)), FOrders(orders) {}

    int GetCount() override { return static_cast<int>(FOrders.size()); }
    Intf<IMDInfo> GetItem(int index) override {
        return index >= 0 && index < GetCount() ? MakeIntf<TOrder>(FOwner, FOrders, index) : nullptr;
    }
    Intf<IMDInfo> FindOrder(const String& orderNo) override {
        return GetItem(std::ranges::find(FOrders, orderNo, &TPendingOrder::OrderNo) - FOrders.begin());
    }
    void SkipOrder(const String& orderNo) override {
        for (TPendingOrder& order : FOrders) order.Skipped |= order.OrderNo == orderNo;
    }
    void SkipAll() override {
        for (TPendingOrder& order : FOrders) order.Skipped = true;
    }
    int GetPendingCount() override {
        return std::ranges::count_if(
            FOrders, [](const TPendingOrder& order) { return !order.Skipped && !order.Started.has_value(); });
    }

private:
    Intf<IUnknown> FOwner;
    std::vector<TPendingOrder>& FOrders;
};

}  // namespace

Intf<IMDInfoMana> NewOrderManager(Intf<IUnknown> owner, std::vector<TPendingOrder>& orders) {
    return MakeIntf<TOrderManager>(std::move(owner), orders);
}

}  // namespace host
