#pragma once
// The chain of locators an application searches for its configuration, and the loads of SDF
// resources through it into one node.
#include "sdf/SDFNode.h"
#include "sdf/input/StreamFactory.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "toolkit/util/locator/CombinedResourceLocator.h"
#include "toolkit/util/locator/StreamLocator.h"

namespace com::kest::map::tarnel::util::locator {

// Setters are not synchronized with lookups: configure the loader before sharing its chain.
TOLV_DECLARE_PTR(SDFLoader, java::lang::ObjectPtr);
class SDFLoader : public java::lang::Extends<SDFLoader, java::lang::Object> {
    TOLV_CLASS(SDFLoader, "com.kest.map.tarnel.util.locator.SDFLoader", Default)
public:
    using NodePtr = ::com::kest::sdf::SDFNodePtr;
    using FactoryPtr = ::com::kest::sdf::input::StreamFactoryPtr;

    // An empty chain, no base node, no referer.
    SDFLoader();
    // Shares the chain, the base node and the referer.
    SDFLoader(const SDFLoader&) = default;
    ~SDFLoader() override;

    // Appends the class path, then the working directory; every call appends another pair.
    virtual void addDefaultLocators();
    // Given to the HTTP locators made afterwards.
    virtual void setReferer(const java::lang::StringPtr& referer);
    // "file:..." a URL locator, "http:..." an HTTP locator, anything else a file locator with the
    // text as base path (case-sensitive tests). Not added to the chain.
    virtual StreamLocatorPtr createLocator(const java::lang::StringPtr& text);
    virtual void appendLocator(const FactoryPtr& factory);
    virtual void prependLocator(const FactoryPtr& factory);
    virtual void appendLocator(const java::lang::StringPtr& text);
    virtual void prependLocator(const java::lang::StringPtr& text);
    virtual void setBaseNode(const NodePtr& node);
    // The resources named ("," ":" or ";" separated) parsed into a new base node.
    virtual void loadBaseNode(const java::lang::StringPtr& names);
    virtual void clearBaseNode();
    virtual NodePtr getBaseNode();
    // The chain, the locator to hand to configured objects.
    virtual StreamLocatorPtr getStreamLocator();
    // A copy of the base node (or a new node), the overrides merged in, then each resource parsed
    // into it in order. Nothing is caught: a failed load leaves no node behind.
    virtual NodePtr load(const java::lang::StringArrayPtr& names, const StreamLocatorPtr& locator,
                         const NodePtr& overrides);
    virtual NodePtr load(const java::lang::StringArrayPtr& names);
    // Names separated by ","; empty pieces dropped, pieces not trimmed.
    virtual NodePtr load(const java::lang::StringPtr& names);

protected:
    java::lang::StringPtr referer_;
    NodePtr baseNode_;
    CombinedResourceLocatorPtr locator_;
};

}  // namespace com::kest::map::tarnel::util::locator
