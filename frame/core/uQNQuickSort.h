// Sorting by position, for containers whose comparisons are given two indexes.
#pragma once

// Sorts the positions from `left` to `right`; not stable. It stays in that range even when `compare` contradicts
// itself.
template <class Compare, class Exchange>
void QuickSort(int left, int right, const Compare& compare, const Exchange& exchange) {
    while (left < right) {
        int i = left;
        int j = right;
        int pivot = left + (right - left) / 2;
        while (i <= j) {
            while (i < right && compare(i, pivot) < 0) ++i;
            while (j > left && compare(j, pivot) > 0) --j;
            if (i > j) break;
            exchange(i, j);
            if (pivot == i || pivot == j) pivot = pivot == i ? j : i;
            ++i;
            --j;
        }
        QuickSort(left, j, compare, exchange);
        left = i;
    }
}
