#pragma once
// The edit grants of a feature collection: a feature may be edited when some grant matches it.
// Each walk over the grants holds the vector's monitor; the grants only call matchers, so nothing
// else is locked inside. locked is kept for the list's users; the walks do not consult it.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/feature/Feature.h"
#include "toolkit/feature/edit/EditGrant.h"

namespace com::kest::map::tarnel::feature::edit {

TOLV_DECLARE_PTR(EditGrantVector, java::util::VectorPtr);
class EditGrantVector : public java::lang::Extends<EditGrantVector, java::util::Vector> {
    TOLV_CLASS(EditGrantVector, "com.kest.map.tarnel.feature.edit.EditGrantVector", Default)
public:
    // Empty, not locked.
    EditGrantVector() = default;
    // The same grants, the same lock flag.
    EditGrantVector(const EditGrantVector&) = default;
    ~EditGrantVector() override;

    // Sets locked, then appends a grant configured from each node, in order, after the grants
    // already held. A node without "pattern" fails through the node, an element that is no node
    // with IllegalArgumentException "edit grant " + index + " is not a node"; the grants appended
    // before stay.
    virtual void setGrants(const java::util::VectorPtr& nodes, bool lock);
    // Some grant's isEditableType, asked in order.
    virtual bool isEditableType(const java::lang::StringPtr& type);
    // Some grant's isEditable, asked in order.
    virtual bool isEditable(const FeaturePtr& feature);
    virtual bool isLocked();
    // Clears the feature's changeable flag, then lets the first grant that matches set it.
    virtual void updateEditable(const FeaturePtr& feature);

    // The shared list that grants everything: locked, one grant of the empty pattern. Never
    // changed.
    static const EditGrantVectorPtr& defaultGrants();

    bool locked = false;

private:
    // Calls test on each grant in order while holding the monitor, until it answers true.
    template <class Test>
    bool anyGrant(Test&& test);
};

}  // namespace com::kest::map::tarnel::feature::edit
