#include "toolkit/util/locator/CombinedResourceLocator.h"

#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/StringHelper.h"

namespace com::kest::map::tarnel::util::locator {

namespace io = java::io;
namespace lang = java::lang;

CombinedResourceLocator::CombinedResourceLocator() = default;

CombinedResourceLocator::~CombinedResourceLocator() = default;

ResourceLocatorPtr CombinedResourceLocator::locatorAt(std::int32_t i) {
    const ::com::kest::sdf::input::StreamFactoryPtr member = memberAt(i);
    if (member.isNull()) return ResourceLocatorPtr();
    return ResourceLocatorPtr(member.objectPtr());
}

template <class Result, class Lookup>
Result CombinedResourceLocator::firstHit(Lookup lookup) {
    for (std::int32_t i = 0;; ++i) {
        const ResourceLocatorPtr member = locatorAt(i);
        if (member.isNull()) return Result();
        Result result = lookup(member);
        if (!result.isNull()) return result;
    }
}

lang::StringPtr CombinedResourceLocator::toString() {
    lang::StringPtr lines = lang::String::fromUTF8("");
    for (std::int32_t i = 0;; ++i) {
        const ::com::kest::sdf::input::StreamFactoryPtr member = memberAt(i);
        if (member.isNull()) break;
        const StreamLocatorPtr located(member.objectPtr());
        lines = lines + located.objectPtr()->toString() + "\n";
    }
    return getClass()->getName() + "\n" + StringHelper::indent(lines, 2);
}

io::InputStreamPtr CombinedResourceLocator::openStream(const lang::StringPtr& name) {
    return CombinedStreamFactory::openStream(name);
}

io::FilePtr CombinedResourceLocator::getFile(const lang::StringPtr& name) {
    return firstHit<io::FilePtr>([&](const ResourceLocatorPtr& m) { return m->getFile(name); });
}

io::FileArrayPtr CombinedResourceLocator::getFiles(const lang::StringPtr& name) {
    const java::util::VectorPtr found(new java::util::Vector());
    for (std::int32_t i = 0;; ++i) {
        const ResourceLocatorPtr member = locatorAt(i);
        if (member.isNull()) break;
        const io::FileArrayPtr files = member->getFiles(name);
        if (files.isNull()) continue;
        for (std::int32_t k = 0; k < files->length; ++k) {
            if (!(*files)[k].isNull()) found->addElement((*files)[k]);
        }
    }
    if (found->size() == 0) return io::FileArrayPtr();
    const io::FileArrayPtr result(new io::FileArray(found->size()));
    for (std::int32_t k = 0; k < found->size(); ++k) (*result)[k] = io::FilePtr(found->elementAt(k));
    return result;
}

render::RenderImagePtr CombinedResourceLocator::createImage(const lang::ByteArrayPtr& data) {
    return firstHit<render::RenderImagePtr>([&](const ResourceLocatorPtr& m) { return m->createImage(data); });
}

render::RenderImagePtr CombinedResourceLocator::getImage(const lang::StringPtr& name) {
    return firstHit<render::RenderImagePtr>([&](const ResourceLocatorPtr& m) { return m->getImage(name); });
}

java::net::URLPtr CombinedResourceLocator::getURL(const lang::StringPtr& name) {
    return firstHit<java::net::URLPtr>([&](const ResourceLocatorPtr& m) { return m->getURL(name); });
}

TOLV_REGISTER_CLASS_AT_LOAD(CombinedResourceLocator)

}  // namespace com::kest::map::tarnel::util::locator
