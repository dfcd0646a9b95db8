#pragma once
// Releases a chain of objects linked through a counted member link after link, so that a long
// chain held by nothing else cannot exhaust the stack by recursing once per link. A link that
// something else still holds ends the walk and keeps its chain.
#include <utility>

namespace tolv::base::java::lang {

template <class Ptr, class Node>
void releaseChain(Ptr rest, Ptr Node::*next) noexcept {
    // The count is read with acquire order: the holders that let go before saw the links last.
    while (!rest.isNull() && rest->referenceCount() == 1) {
        Ptr after = std::move(rest.get()->*next);
        rest = std::move(after);
    }
}

}  // namespace tolv::base::java::lang
