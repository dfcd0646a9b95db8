#pragma once
// A bundle read from properties text: every value is a String.
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/util/Properties.h"
#include "tolv/base/java/util/ResourceBundle.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(PropertyResourceBundle, ResourceBundlePtr);

class PropertyResourceBundle : public lang::Extends<PropertyResourceBundle, ResourceBundle> {
    TOLV_CLASS(PropertyResourceBundle, "tolv.base.java.util.PropertyResourceBundle", None)
public:
    // Reads the whole stream; its IOException passes to the caller.
    explicit PropertyResourceBundle(const io::InputStreamPtr& stream);
    // Shares the table.
    PropertyResourceBundle(const PropertyResourceBundle& other);
    ~PropertyResourceBundle() override;

    // The value text, or null; the parents are the caller's business.
    lang::ObjectPtr handleGetObject(const lang::StringPtr& key) override;
    // "NOT IMPLEMENTED".
    EnumerationPtr getKeys() override;

private:
    PropertiesPtr lookup;
};

}  // namespace tolv::base::java::util
