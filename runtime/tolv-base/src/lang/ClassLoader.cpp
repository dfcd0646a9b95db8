#include "tolv/base/java/lang/ClassLoader.h"

#include <mutex>

#include "tolv/base/java/io/FileInputStream.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/ClassNotFoundException.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/SecurityException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/net/URL.h"

namespace tolv::base::java::lang {

namespace detail {
std::recursive_mutex& registryLock();
}  // namespace detail

namespace {
StringPtr notFoundMessage(const StringPtr& name) { return "class " + name + " not found"; }
}  // namespace

bool ClassLoader::ByCompareTo::operator()(const StringPtr& a, const StringPtr& b) const {
    return a->compareTo(b) < 0;
}

ClassLoader::ClassLoader() {
    init();
    initialized_ = true;
}

ClassLoader::ClassLoader(detail::WithoutClassInit tag) : Extends(tag) {
    init();
    initialized_ = true;
}

ClassLoader::ClassLoader(const ClassLoader& other) : Extends(other) {
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    registry_ = other.registry_;
    initialized_ = other.initialized_;
}

ClassLoader::~ClassLoader() {
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    registry_.clear();
}

ClassLoaderPtr ClassLoader::getClassRegistry() {
    // Made without initialising ClassLoader: the first class object is being built right now.
    static const ClassLoaderPtr registry(new ClassLoader(detail::WithoutClassInit{}));
    return registry;
}

ClassPtr ClassLoader::loadClass(const StringPtr& name, bool) {
    ClassPtr found = findRegisteredClass(name);
    if (found.isNull()) throw ClassNotFoundExceptionPtr(new ClassNotFoundException(notFoundMessage(name)));
    return found;
}

ClassPtr ClassLoader::loadClass(const StringPtr& name) { return loadClass(name, true); }

void ClassLoader::init() {}

ClassPtr ClassLoader::defineClass(const StringPtr&, const ByteArrayPtr&, std::int32_t, std::int32_t) {
    throwNotImplemented();
}

ClassPtr ClassLoader::defineClass(const ByteArrayPtr&, std::int32_t, std::int32_t) { throwNotImplemented(); }

ClassPtr ClassLoader::lookupClass(const StringPtr& name) {
    ClassPtr found = findRegisteredClass(name);
    // Deliberately the general reference type: ClassNotFoundExceptionPtr handlers miss it.
    if (found.isNull()) throw ExceptionPtr(new ClassNotFoundException(notFoundMessage(name)));
    return found;
}

void ClassLoader::checkInitialized() {
    if (!initialized_) {
        throw SecurityExceptionPtr(new SecurityException(String::fromUTF8("ClassLoader object not initialized.")));
    }
}

void ClassLoader::checkPackageAccess(const StringPtr&) {}

io::InputStreamPtr ClassLoader::getResourceAsStream(const StringPtr&) { return io::InputStreamPtr(); }

net::URLPtr ClassLoader::getResource(const StringPtr&) { return net::URLPtr(); }

// Answered from the class registry that serves Class::forName, so that the system loader finds
// every registered class; the failure travels as a plain ExceptionPtr, as lookupClass's does.
ClassPtr ClassLoader::findSystemClass(const StringPtr& name) {
    checkInitialized();
    return getClassRegistry()->lookupClass(name);
}

void ClassLoader::registerClass(const ClassPtr& c) {
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    registry_[c->getName()] = c;
}

ClassPtr ClassLoader::findRegisteredClass(const StringPtr& name) {
    if (name.isNull()) return ClassPtr();
    std::lock_guard<std::recursive_mutex> lock(detail::registryLock());
    const auto it = registry_.find(name);
    return it == registry_.end() ? ClassPtr() : it->second;
}

io::InputStreamPtr ClassLoader::getSystemResourceAsStream(const StringPtr& name) {
    try {
        return io::InputStreamPtr(new io::FileInputStream(name));
    } catch (const io::IOExceptionPtr&) {
        return io::InputStreamPtr();
    }
}

net::URLPtr ClassLoader::getSystemResource(const StringPtr& name) {
    try {
        return net::URLPtr(new net::URL(name));
    } catch (...) {
        return net::URLPtr();
    }
}

}  // namespace tolv::base::java::lang
