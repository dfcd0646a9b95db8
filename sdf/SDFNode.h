#pragma once
// The configuration node the toolkit passes around: typed getters with and without defaults over
// the tree mechanics of SDFNodeSimple, the text-to-value parsers as operations a derived class may
// override (every getter of a type goes through its parser), and the text form.
//
// A default is returned only when the value is absent: a value of another kind or a text that
// does not parse is an error, reported through throwError.
#include <cstdint>

#include "sdf/SDFNodeSimple.h"

namespace com::kest::sdf {

TOLV_DECLARE_PTR(SDFNode, SDFNodeSimplePtr);
class SDFNode : public java::lang::Extends<SDFNode, SDFNodeSimple> {
    TOLV_CLASS(SDFNode, "com.kest.sdf.SDFNode", Default)
public:
    SDFNode() = default;
    SDFNode(const SDFNode&) = default;
    ~SDFNode() override;

    // toText, or "ERROR: " + the message of what it threw.
    java::lang::StringPtr toString() override;


    // The deep copy, typed.
    SDFNodePtr copy();
    // The SDF text of the properties.
    virtual java::lang::StringPtr toText();
    // "true" or "false", nothing else.
    virtual bool parseBoolean(const java::lang::StringPtr& text);
    // Decimal, or hexadecimal after a lower-case "0x".
    virtual std::int32_t parseInt(const java::lang::StringPtr& text);
    // Decimal only.
    virtual std::int64_t parseLong(const java::lang::StringPtr& text);
    virtual double parseDouble(const java::lang::StringPtr& text);
    virtual float parseFloat(const java::lang::StringPtr& text);

    java::lang::StringPtr getString(const java::lang::StringPtr& path);
    java::lang::StringPtr getString(const java::lang::StringPtr& path, const java::lang::StringPtr& defaultText);
    bool getBoolean(const java::lang::StringPtr& path, bool defaultValue);
    std::int32_t getInt(const java::lang::StringPtr& path);
    std::int32_t getInt(const java::lang::StringPtr& path, std::int32_t defaultValue);
    std::int64_t getLong(const java::lang::StringPtr& path, std::int64_t defaultValue);
    double getDouble(const java::lang::StringPtr& path);
    double getDouble(const java::lang::StringPtr& path, double defaultValue);
    float getFloat(const java::lang::StringPtr& path, float defaultValue);
    // A value of any kind.
    java::lang::ObjectPtr getObject(const java::lang::StringPtr& path);
    java::lang::ObjectPtr getObject(const java::lang::StringPtr& path, const java::lang::ObjectPtr& defaultValue);
    // The node at the path; a node that is no SDFNode counts as another kind.
    SDFNodePtr getNode(const java::lang::StringPtr& path);
    SDFNodePtr getNode(const java::lang::StringPtr& path, const SDFNodePtr& defaultNode);

private:
    // The text at the path; null when absent and not required.
    java::lang::StringPtr atomic(const java::lang::StringPtr& path, bool required);
};

}  // namespace com::kest::sdf
