#pragma once
// A bundle whose contents are a fixed array of (key, value) rows, which a subclass supplies
// through getContents. The rows go into a table on the first lookup; later rows replace earlier
// ones of an equal key.
#include <atomic>

#include "tolv/base/java/lang/ObjectArray.h"
#include "tolv/base/java/util/Hashtable.h"
#include "tolv/base/java/util/ResourceBundle.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(ListResourceBundle, ResourceBundlePtr);
// Rows of two or more elements: key, then value.
using BundleContents = lang::TypedObjectArray<lang::ObjectArrayPtr>;
using BundleContentsPtr = lang::TypedObjectArrayPtr<lang::ObjectArrayPtr>;

class ListResourceBundle : public lang::Extends<ListResourceBundle, ResourceBundle> {
    TOLV_CLASS(ListResourceBundle, "tolv.base.java.util.ListResourceBundle", None)
public:
    ListResourceBundle();
    // Shares the table.
    ListResourceBundle(const ListResourceBundle& other);
    ~ListResourceBundle() override;

    // The first call builds the table under the bundle's monitor; later calls take no lock.
    lang::ObjectPtr handleGetObject(const lang::StringPtr& key) override;
    // "NOT IMPLEMENTED".
    EnumerationPtr getKeys() override;
    // "NOT IMPLEMENTED" here; bundle classes supply their rows.
    virtual BundleContentsPtr getContents();
    // Stores a new table, then puts the rows in order. Null contents or a null row throw
    // NullPointerException, a row of fewer than two elements ArrayIndexOutOfBoundsException, a
    // null key or value NullPointerException; the rows before it stay in the table.
    virtual void loadLookup();

protected:
    HashtablePtr lookup;

private:
    // Set once the table is complete, or once a failed build has left a table behind.
    std::atomic<bool> lookupPublished{false};
};

}  // namespace tolv::base::java::util
