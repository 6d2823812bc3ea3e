// A conditional order in the words of the pending-order dialog.
#pragma once

#include <utility>
#include <vector>

#include "frame/intf/uMDInfoIntf.h"
#include "frame/services/uOptions.h"

inline constexpr const char* PendingOrderColumns[] = {
    "序号",           "埋单类型", "股票代码",     "买卖方向",       "触发价位", "上触发价", "上触发委托价",
    "上触发委托数量", "下触发价", "下触发委托价", "下触发委托数量", "触发时间", "埋单编号"};

// The title and the text of each column that the order fills.
using TOrderCells = std::vector<std::pair<const char*, String>>;

TOrderCells DescribeOrder(IMDInfo& order, const TOptions& options);
