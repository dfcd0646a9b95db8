#pragma once
// An ordered list of stream factories: the first that opens a name wins.
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Vector.h"

namespace com::kest::sdf::input {

TOLV_DECLARE_PTR(CombinedStreamFactory, java::lang::ObjectPtr);
class CombinedStreamFactory
    : public java::lang::Extends<CombinedStreamFactory, java::lang::Object, StreamFactory> {
    TOLV_CLASS(CombinedStreamFactory, "com.kest.sdf.input.CombinedStreamFactory", Default)
public:
    CombinedStreamFactory();
    // A copy shares the member list.
    CombinedStreamFactory(const CombinedStreamFactory&) = default;
    ~CombinedStreamFactory() override;

    // The members in search order, read live.
    virtual java::util::EnumerationPtr elements();
    // Asked after the present members; null is not stored.
    virtual void add(const StreamFactoryPtr& factory);
    // Asked before the present members; null is not stored.
    virtual void addFirst(const StreamFactoryPtr& factory);
    virtual void removeAll();
    // The first member's non-null stream, or null. A throwing member ends the search.
    java::io::InputStreamPtr openStream(const java::lang::StringPtr& name) override;

protected:
    // Member i, or null past the end of the list as it is now.
    StreamFactoryPtr memberAt(std::int32_t i);

    java::util::VectorPtr factories_;
};

}  // namespace com::kest::sdf::input
