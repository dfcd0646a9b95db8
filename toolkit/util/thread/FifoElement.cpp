#include "toolkit/util/thread/FifoElement.h"

#include <utility>

#include "tolv/base/java/lang/ChainRelease.h"

namespace com::kest::map::tarnel::util::thread {

FifoElement::~FifoElement() { java::lang::releaseChain(std::move(next), &FifoElement::next); }

TOLV_REGISTER_CLASS_AT_LOAD(FifoElement)

}  // namespace com::kest::map::tarnel::util::thread
