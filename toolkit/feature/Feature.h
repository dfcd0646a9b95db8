#pragma once
// The record every map object of the toolkit travels in: loaders fill it, the feature database
// keeps it, layers and labels read it. Its display level lives among its properties under
// levelKey. A copy shares the shape, the property set and the texts with the original.
#include <cstdint>

#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/String.h"
#include "toolkit/feature/props/PropertySet.h"
#include "toolkit/geo/shape/Shape.h"

namespace com::kest::map::tarnel::feature {

namespace java = ::tolv::base::java;

TOLV_DECLARE_PTR(Feature, java::lang::ObjectPtr);
class Feature : public java::lang::Extends<Feature, java::lang::Object> {
    TOLV_CLASS(Feature, "com.kest.map.tarnel.feature.Feature", Default)
public:
    // Flag bits, named as the text form prints them.
    static constexpr std::int32_t isChangable = 1;
    static constexpr std::int32_t propChanged = 2;
    static constexpr std::int32_t shapeChanged = 4;
    static constexpr std::int32_t hasLevel = 8;
    static constexpr std::int32_t isDisplay = 16;
    static constexpr std::int32_t isMarked = 32;
    static constexpr std::int32_t userMark = 64;

    // Passed to setLevel, removes the level.
    static constexpr std::int32_t noLevel = java::lang::Integer::MIN_VALUE;

    // Id -1, no type, the shared empty shape and property set, no flags.
    Feature();
    Feature(const Feature&) = default;
    ~Feature() override;

    virtual geo::shape::ShapePtr getShape();
    // A null shape stores the shared empty shape.
    virtual void setShape(const geo::shape::ShapePtr& s);
    virtual props::PropertySetPtr getProperties();
    // A null set stores the shared empty property set.
    virtual void setProperties(const props::PropertySetPtr& p);
    virtual void setFlags(std::int32_t bits);
    virtual void clearFlags(std::int32_t bits);
    // isChangable set and the shape an editable geometry shape.
    virtual bool isEditable();
    // propChanged or shapeChanged set.
    virtual bool isChanged();
    // 0 without hasLevel, or when no level property of the holder's class is stored.
    virtual std::int32_t getLevel();
    // False only when isDisplay is set and level is not the feature's.
    virtual bool isShownAtLevel(std::int32_t level);
    // Stores the level (hasLevel set; the shared empty set is first replaced by an own array set),
    // or removes it for noLevel.
    virtual void setLevel(std::int32_t level);
    // setLevel, then isDisplay set when display, else cleared.
    virtual void setLevel(std::int32_t level, bool display);
    // The property set, ready for writes: none, or an empty set (the shared one or a copy of it,
    // both refuse writes), is first replaced by an own array set.
    props::PropertySetPtr writableProperties();

    // "id: ", "type: ", "flags:" with the set flags' names, "properties: " and "geometry: ", each
    // line ended by a line feed.
    java::lang::StringPtr toString() override;

    // ".level", the internal key of the level.
    TOLV_STATIC_FIELD(const java::lang::StringPtr, levelKey,
                      props::PropertySet::internalKeyPrefix() + java::lang::String::fromUTF8("level"))

    // Carried for the feature's users; the feature only copies and releases it.
    java::lang::StringPtr auxText;
    std::int64_t id = -1;
    java::lang::StringPtr type;
    geo::shape::ShapePtr shape;
    props::PropertySetPtr properties;
    // Carried for the feature's users; the feature only copies and releases it.
    java::lang::ObjectPtr auxObject;
    std::int32_t flags = 0;
};

}  // namespace com::kest::map::tarnel::feature
