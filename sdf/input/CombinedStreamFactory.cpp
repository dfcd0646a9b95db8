#include "sdf/input/CombinedStreamFactory.h"

#include "tolv/base/java/lang/MonitorGuard.h"

namespace com::kest::sdf::input {

namespace io = java::io;
namespace lang = java::lang;

CombinedStreamFactory::CombinedStreamFactory() : factories_(new java::util::Vector()) {}

CombinedStreamFactory::~CombinedStreamFactory() = default;

java::util::EnumerationPtr CombinedStreamFactory::elements() { return factories_->elements(); }

void CombinedStreamFactory::add(const StreamFactoryPtr& factory) {
    if (!factory.isNull()) factories_->addElement(factory.objectPtr());
}

void CombinedStreamFactory::addFirst(const StreamFactoryPtr& factory) {
    if (!factory.isNull()) factories_->insertElementAt(factory.objectPtr(), 0);
}

void CombinedStreamFactory::removeAll() { factories_->removeAllElements(); }

StreamFactoryPtr CombinedStreamFactory::memberAt(std::int32_t i) {
    lang::ObjectPtr member;
    {
        // The list may shrink between steps: read the size and the member together.
        const lang::MonitorGuard guard(factories_);
        if (i >= factories_->size()) return StreamFactoryPtr();
        member = factories_->elementAt(i);
    }
    return StreamFactoryPtr(member);
}

io::InputStreamPtr CombinedStreamFactory::openStream(const lang::StringPtr& name) {
    for (std::int32_t i = 0;; ++i) {
        const StreamFactoryPtr member = memberAt(i);
        if (member.isNull()) return io::InputStreamPtr();
        io::InputStreamPtr stream = member->openStream(name);
        if (!stream.isNull()) return stream;
    }
}

TOLV_REGISTER_CLASS_AT_LOAD(CombinedStreamFactory)

}  // namespace com::kest::sdf::input
