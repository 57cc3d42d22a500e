#pragma once
// Small helpers of the library: the calling thread's id, clearing a text builder, and an in-place quicksort.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/thread/ThreadId.h"

namespace ravik {

class Utils {
public:
    static int32_t GetCurrentThreadID() { return engine::ThreadId::current(); }
    static void StringBuilderClear(std::string& builder) { builder.clear(); }

    // Sorts list[low..high] in place; compare(a, b) true means a belongs on the low side of b.
    // Not stable: with a comparison that holds for equal elements, equal elements gather on the low side.
    template <class T, class Compare>
    static void QuickSort(std::vector<T>& list, int low, int high, Compare compare) {
        if constexpr (std::is_pointer_v<Compare> || IsFunction<Compare>::value) {
            if (!compare) return;  // no comparison: nothing to sort by
        }
        while (low < high) {
            int p = Partition(list, low, high, compare);
            // Recurse into the smaller side so the depth stays logarithmic.
            if (p - low < high - p) {
                QuickSort(list, low, p - 1, compare);
                low = p + 1;
            } else {
                QuickSort(list, p + 1, high, compare);
                high = p - 1;
            }
        }
    }

private:
    template <class F>
    struct IsFunction : std::false_type {};
    template <class R, class... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};

    template <class T, class Compare>
    static int Partition(std::vector<T>& list, int low, int high, Compare& compare) {
        T pivot = list[low];
        while (low < high) {
            while (low < high && !compare(list[high], pivot)) --high;
            list[low] = list[high];
            while (compare(list[low], pivot) && low < high) ++low;
            list[high] = list[low];
        }
        list[low] = pivot;
        return low;
    }
};

}  // namespace ravik
