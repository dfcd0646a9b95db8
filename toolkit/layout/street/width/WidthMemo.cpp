#include "toolkit/layout/street/width/WidthMemo.h"

#include <typeinfo>

#include "toolkit/layout/street/width/WidthFunctionConstant.h"
#include "toolkit/layout/street/width/WidthFunctionInterval.h"

namespace com::kest::map::tarnel::layout::street::width {

bool WidthMemo::isRemembered(const WidthFunctionPtr& f) {
    if (f.isNull()) return true;
    const WidthFunction& function = *f.get();
    const std::type_info& type = typeid(function);
    if (type == typeid(WidthFunctionConstant)) return true;
    // One whose table was taken away would throw where the template did not evaluate it.
    return type == typeid(WidthFunctionInterval) && !static_cast<WidthFunctionInterval*>(f.get())->values.isNull();
}

bool WidthMemo::evaluate(double x, std::uint64_t key, const WidthFunctionPtr* const (&f)[kCount],
                         double (&out)[kCount]) {
    if (f[0]->isNull()) return false;
    for (const WidthFunctionPtr* g : f)
        if (!isRemembered(*g)) return false;
    for (int i = 0; i < kCount; ++i) out[i] = f[i]->isNull() ? 0.0 : (*f[i])->getWidth(x);
    store(key, f, out);
    return true;
}

void WidthMemo::store(std::uint64_t key, const WidthFunctionPtr* const (&f)[kCount], const double (&w)[kCount]) {
    std::uint32_t s = sequence_.load(std::memory_order_relaxed);
    if ((s & 1U) != 0 ||
        !sequence_.compare_exchange_strong(s, s + 1, std::memory_order_acquire, std::memory_order_relaxed))
        return;
    for (int i = 0; i < kCount; ++i) {
        held_[i] = f[i]->objectPtr();
        // Releasing stores: none of them comes before the odd sequence.
        functions_[i].store(identity(*f[i]), std::memory_order_release);
        values_[i].store(w[i], std::memory_order_release);
    }
    key_.store(key, std::memory_order_release);
    sequence_.store(s + 2, std::memory_order_release);
}

}  // namespace com::kest::map::tarnel::layout::street::width
