#pragma once
// A last-in, first-out view on the end of a vector.
#include <cstdint>

#include "tolv/base/java/util/Vector.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Stack, VectorPtr);
class Stack : public lang::Extends<Stack, Vector> {
    TOLV_CLASS(Stack, "tolv.base.java.util.Stack", Default)
public:
    Stack() = default;
    Stack(const Stack&) = default;
    ~Stack() override;

    // Returns item.
    virtual lang::ObjectPtr push(const lang::ObjectPtr& item);
    // EmptyStackException on an empty stack; nothing is removed then.
    virtual lang::ObjectPtr pop();
    virtual lang::ObjectPtr peek();
    // Without the monitor.
    virtual bool empty();
    // 1 for the top element, -1 when absent; a null obj finds a null element.
    virtual std::int32_t search(const lang::ObjectPtr& obj);
};

}  // namespace tolv::base::java::util
