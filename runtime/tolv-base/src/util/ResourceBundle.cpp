#include "tolv/base/java/util/ResourceBundle.h"

#include <vector>

#include "ResourceValues.h"
#include "tolv/base/java/io/BufferedInputStream.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/MissingResourceException.h"
#include "tolv/base/java/util/PropertyResourceBundle.h"
#include "tolv/base/java/util/SystemClassLoader.h"

namespace tolv::base::java::util {

using lang::ObjectPtr;
using lang::String;
using lang::StringBufferPtr;
using lang::StringPtr;

namespace {

// Cache key -> bundle, or -> notFound() for a name known to have no bundle. Read and written
// under the ResourceBundle class monitor only.
const HashtablePtr& bundleCache() {
    static const HashtablePtr cache(new Hashtable());
    return cache;
}

const ObjectPtr& notFound() {
    static const ObjectPtr marker(new lang::Integer(-1));
    return marker;
}

// A suffix comes from locale texts, which a host may set: one that could leave the bundle's
// folder or cut the name short gets no properties-file step.
bool isSafeFileSuffix(const StringPtr& suffix) {
    const std::u16string_view units = suffix->units();
    return units.find(u'/') == std::u16string_view::npos && units.find(u'\\') == std::u16string_view::npos &&
           units.find(u"..") == std::u16string_view::npos && units.find(u'\0') == std::u16string_view::npos;
}

}  // namespace

ResourceBundle::ResourceBundle() = default;

ResourceBundle::ResourceBundle(const ResourceBundle& other) : Extends(other), parent(other.parent) {}

ResourceBundle::~ResourceBundle() = default;

ResourceBundlePtr ResourceBundle::getBundle(const StringPtr& baseName, const LocalePtr& locale) {
    return getBundle(baseName, locale, SystemClassLoader::getInstance());
}

ResourceBundlePtr ResourceBundle::getBundle(const StringPtr& baseName, const LocalePtr& locale,
                                            const lang::ClassLoaderPtr& loader) {
    const lang::MonitorGuard guard(classInfo());
    const StringPtr localeText = locale->toString();
    const StringBufferPtr suffix(new lang::StringBuffer());
    if (localeText->length() > 0) {
        suffix->append(u'_');
        suffix->append(localeText);
    }
    ResourceBundlePtr found = findBundle(baseName, suffix, loader, false);
    if (found.isNull()) {
        suffix->setLength(0);
        suffix->append(u'_');
        suffix->append(Locale::getDefault()->toString());
        found = findBundle(baseName, suffix, loader, true);
    }
    if (found.isNull()) {
        const StringPtr name = baseName + "_" + localeText;
        throw MissingResourceExceptionPtr(
            new MissingResourceException("can't find resource for " + name, name, String::fromUTF8("")));
    }
    // The suffix holds the one under which the last search found its bundle, and is empty when
    // that search was answered from the cache: a cached bundle keeps the parents of its first load.
    for (ResourceBundlePtr current = found; !current.isNull() && current->parent.isNull(); current = current->parent) {
        const std::int32_t cut = suffix->toString()->lastIndexOf(u'_');
        if (cut != -1) {
            suffix->setLength(cut);
            current->setParent(findBundle(baseName, suffix, loader, true));
        }
    }
    return found;
}

// Tries the bundle name under the buffer's suffix, then under ever shorter ones (the bare base
// name only with lastChance), first as a class, then as a properties file. The buffer is cut
// along, and emptied when the cache answers. Found bundles are cached under every name tried;
// with lastChance a failure is cached too.
ResourceBundlePtr ResourceBundle::findBundle(const StringPtr& baseName, const StringBufferPtr& suffixBuffer,
                                             const lang::ClassLoaderPtr& loader, bool lastChance) {
    StringPtr suffix = suffixBuffer->toString();
    const StringPtr path = baseName->replace(u'.', u'/');
    const StringPtr keyPrefix = "[" + String::valueOf(loader->hashCode()) + "]";
    std::vector<StringPtr> tried;
    ObjectPtr found;
    for (;;) {
        const StringPtr name = baseName + suffix;
        const StringPtr key = keyPrefix + name;
        found = bundleCache()->get(key);
        if (!found.isNull()) {
            suffixBuffer->setLength(0);
            break;
        }
        tried.push_back(key);
        try {
            const ObjectPtr made = loader->loadClass(name)->newInstance();
            // Only a bundle counts: a class of another kind under a bundle name is no answer.
            if (Object::instanceOf(made, classInfo().get())) {
                found = made;
                break;
            }
        } catch (const lang::ExceptionPtr&) {
            // No such class, or it cannot be made: try the properties file.
        }
        if (isSafeFileSuffix(suffix)) {
            try {
                const io::InputStreamPtr stream = loader->getResourceAsStream(path + suffix + ".properties");
                if (!stream.isNull()) {
                    found = ObjectPtr(new PropertyResourceBundle(io::InputStreamPtr(new io::BufferedInputStream(stream))));
                    break;
                }
            } catch (const lang::ExceptionPtr&) {
                // Unreadable: try the next name.
            }
        }
        const std::int32_t cut = suffix->lastIndexOf(u'_');
        if (cut == -1 || (cut == 0 && !lastChance)) break;
        suffix = suffix->substring(0, cut);
        suffixBuffer->setLength(cut);
    }
    if (!found.isNull() && found != notFound()) {
        for (const StringPtr& key : tried) bundleCache()->put(key, found);
        return ResourceBundlePtr(found);
    }
    if (lastChance) {
        for (const StringPtr& key : tried) bundleCache()->put(key, notFound());
    }
    return ResourceBundlePtr();
}

ObjectPtr ResourceBundle::getObject(const StringPtr& key) {
    const ObjectPtr value = handleGetObject(key);
    if (!value.isNull()) return value;
    if (!parent.isNull()) return parent->getObject(key);
    throwMissing(key);
}

StringPtr ResourceBundle::getString(const StringPtr& key) {
    const ObjectPtr value = getObject(key);
    if (!resources::isString(value)) throwMissing(key);
    return StringPtr(value);
}

lang::StringArrayPtr ResourceBundle::getStringArray(const StringPtr& key) {
    const lang::StringArrayPtr strings = resources::asStringArray(getObject(key));
    if (strings.isNull()) throwMissing(key);
    return strings;
}

void ResourceBundle::throwMissing(const StringPtr& key) {
    throw MissingResourceExceptionPtr(
        new MissingResourceException(String::fromUTF8("Can't find resource"), getClass()->getName(), key));
}

void ResourceBundle::setParent(const ResourceBundlePtr& parentBundle) { parent = parentBundle; }

ObjectPtr ResourceBundle::handleGetObject(const StringPtr&) { lang::throwNotImplemented(); }

EnumerationPtr ResourceBundle::getKeys() { lang::throwNotImplemented(); }

TOLV_REGISTER_CLASS_AT_LOAD(ResourceBundle)

}  // namespace tolv::base::java::util
