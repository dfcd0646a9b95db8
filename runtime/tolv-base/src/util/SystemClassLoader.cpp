#include "tolv/base/java/util/SystemClassLoader.h"

#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/net/URL.h"

namespace tolv::base::java::util {

SystemClassLoader::~SystemClassLoader() = default;

SystemClassLoaderPtr SystemClassLoader::getInstance() {
    static const SystemClassLoaderPtr instance(new SystemClassLoader());
    return instance;
}

lang::ClassPtr SystemClassLoader::loadClass(const lang::StringPtr& name, bool) { return findSystemClass(name); }

io::InputStreamPtr SystemClassLoader::getResourceAsStream(const lang::StringPtr& name) {
    return getSystemResourceAsStream(name);
}

net::URLPtr SystemClassLoader::getResource(const lang::StringPtr& name) { return getSystemResource(name); }

TOLV_REGISTER_CLASS_AT_LOAD(SystemClassLoader)

}  // namespace tolv::base::java::util
