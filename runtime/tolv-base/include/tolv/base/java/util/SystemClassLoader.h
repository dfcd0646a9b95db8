#pragma once
// The system class loader: classes come from the class registry that Class::forName asks (its
// own registry stays empty), resources from the file system.
#include "tolv/base/java/lang/ClassLoader.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(SystemClassLoader, lang::ClassLoaderPtr);
class SystemClassLoader : public lang::Extends<SystemClassLoader, lang::ClassLoader> {
    TOLV_CLASS(SystemClassLoader, "tolv.base.java.util.SystemClassLoader", Default)
public:
    SystemClassLoader() = default;
    SystemClassLoader(const SystemClassLoader&) = default;
    ~SystemClassLoader() override;

    // One loader, made on first use.
    static SystemClassLoaderPtr getInstance();

    // findSystemClass: the registered class, or a ClassNotFoundException as a plain ExceptionPtr.
    lang::ClassPtr loadClass(const lang::StringPtr& name, bool resolve) override;
    using ClassLoader::loadClass;
    io::InputStreamPtr getResourceAsStream(const lang::StringPtr& name) override;
    net::URLPtr getResource(const lang::StringPtr& name) override;
};

}  // namespace tolv::base::java::util
