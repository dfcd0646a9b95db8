#pragma once
// The widths of up to three width functions at the last scale asked for. A frame paints many
// features at one scale, so each function is evaluated once per scale instead of once per
// feature. Safe for concurrent callers without a lock: a sequence count guards the entry, a
// reader that meets a write in progress evaluates afresh, and a writer that meets another
// simply leaves the entry to it.
//
// Only the two library classes are remembered, whose widths depend on the scale alone; any
// other implementation is evaluated on every call as before. The entry holds references to its
// functions, so a function replaced in a template can never be mistaken for one made later at
// the same address.
#include <atomic>
#include <bit>
#include <cstdint>

#include "tolv/base/java/lang/Object.h"
#include "toolkit/layout/street/width/WidthFunction.h"

namespace com::kest::map::tarnel::layout::street::width {

class WidthMemo {
public:
    static constexpr int kCount = 3;

    WidthMemo() = default;
    // A copy starts empty: its owner may be given other functions.
    WidthMemo(const WidthMemo&) : WidthMemo() {}
    WidthMemo& operator=(const WidthMemo&) = delete;

    // True with out = the widths of a, b and c at x (0 for a null b or c, which is not called)
    // when the entry holds them or they could be evaluated here. False, with nothing evaluated,
    // when a is null or a function is of another class: the caller then evaluates as before.
    bool widths(double x, const WidthFunctionPtr& a, const WidthFunctionPtr& b, const WidthFunctionPtr& c,
                double (&out)[kCount]) {
        // The bits, not the value: NaN finds its own entry and 0 and -0 are kept apart.
        const std::uint64_t key = std::bit_cast<std::uint64_t>(x);
        if (find(key, a, b, c, out)) [[likely]]
            return true;
        // Evaluated into an array of its own, so that out need not live in memory on a hit.
        double fresh[kCount];
        if (!evaluate(x, key, {&a, &b, &c}, fresh)) return false;
        for (int i = 0; i < kCount; ++i) out[i] = fresh[i];
        return true;
    }

    // Whether the widths of this function are remembered.
    static bool isRemembered(const WidthFunctionPtr& f);

private:
    // The identity of a function slot; never kEmpty, as interfaces lie at even addresses.
    static std::uintptr_t identity(const WidthFunctionPtr& f) {
        return reinterpret_cast<std::uintptr_t>(f.getInterface());
    }
    static constexpr std::uintptr_t kEmpty = 1;

    // Every load acquires, so the second look at the sequence comes after them (no fence, which
    // ThreadSanitizer does not follow); a writer's data then shows as a changed sequence. The
    // comparisons are folded into one test: a hit is the only common case.
    bool find(std::uint64_t key, const WidthFunctionPtr& a, const WidthFunctionPtr& b, const WidthFunctionPtr& c,
              double (&out)[kCount]) const {
        constexpr std::memory_order order = std::memory_order_acquire;
        const std::uint32_t before = sequence_.load(order);
        const std::uint64_t differs = (key_.load(order) ^ key) | (functions_[0].load(order) ^ identity(a)) |
                                      (functions_[1].load(order) ^ identity(b)) |
                                      (functions_[2].load(order) ^ identity(c));
        double w[kCount];
        for (int i = 0; i < kCount; ++i) w[i] = values_[i].load(order);
        const std::uint32_t after = sequence_.load(std::memory_order_relaxed);
        if ((differs | (before & 1U) | (before ^ after)) != 0) return false;
        for (int i = 0; i < kCount; ++i) out[i] = w[i];
        return true;
    }
    bool evaluate(double x, std::uint64_t key, const WidthFunctionPtr* const (&f)[kCount], double (&out)[kCount]);
    void store(std::uint64_t key, const WidthFunctionPtr* const (&f)[kCount], const double (&w)[kCount]);

    // Even when the entry is stable, odd while a writer fills it.
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<std::uint64_t> key_{0};
    // kEmpty in slot 0 marks the empty entry, and a null first function is never stored, so a
    // call without a first function never matches.
    std::atomic<std::uintptr_t> functions_[kCount] = {kEmpty, 0, 0};
    std::atomic<double> values_[kCount] = {};
    // Keep the remembered functions alive; touched only by the writer holding an odd sequence.
    java::lang::ObjectPtr held_[kCount];
};

}  // namespace com::kest::map::tarnel::layout::street::width
