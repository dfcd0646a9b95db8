#pragma once
// Localised resources found by a dotted base name and a locale: an instance of a registered class
// named after the bundle, or a properties file read into a PropertyResourceBundle. Found bundles
// are cached per class loader and linked to their parents (B_de_DE, B_de, B), so that a key
// missing in a specific bundle is looked up in the more general ones.
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassLoader.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringBufferPtr.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Enumeration.h"
#include "tolv/base/java/util/Locale.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(ResourceBundle, lang::ObjectPtr);

class ResourceBundle : public lang::Extends<ResourceBundle, lang::Object> {
    TOLV_CLASS(ResourceBundle, "tolv.base.java.util.ResourceBundle", None)
public:
    ResourceBundle();
    ResourceBundle(const ResourceBundle& other);
    ~ResourceBundle() override;

    // The bundle of the base name for the locale, else for the default locale, through the system
    // class loader; never null. MissingResourceException when neither is found.
    static ResourceBundlePtr getBundle(const lang::StringPtr& baseName, const LocalePtr& locale);
    static ResourceBundlePtr getBundle(const lang::StringPtr& baseName, const LocalePtr& locale,
                                       const lang::ClassLoaderPtr& loader);

    // The value in this bundle or its parents; MissingResourceException "Can't find resource"
    // with the class name of the last bundle of the chain.
    lang::ObjectPtr getObject(const lang::StringPtr& key);
    // As getObject; a value of another type counts as missing.
    lang::StringPtr getString(const lang::StringPtr& key);
    lang::StringArrayPtr getStringArray(const lang::StringPtr& key);

    virtual void setParent(const ResourceBundlePtr& parent);
    // This bundle's own value or null. "NOT IMPLEMENTED" here.
    virtual lang::ObjectPtr handleGetObject(const lang::StringPtr& key);
    // "NOT IMPLEMENTED": the keys of a bundle cannot be enumerated.
    virtual EnumerationPtr getKeys();

protected:
    ResourceBundlePtr parent;

private:
    // The bundle under the buffer's suffix or a shorter one, or null; see the source.
    static ResourceBundlePtr findBundle(const lang::StringPtr& baseName, const lang::StringBufferPtr& suffix,
                                        const lang::ClassLoaderPtr& loader, bool lastChance);
    [[noreturn]] void throwMissing(const lang::StringPtr& key);
};

}  // namespace tolv::base::java::util
