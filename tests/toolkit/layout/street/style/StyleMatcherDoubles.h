#pragma once
// A style template that records how the matcher made and used it, and a matcher of such
// templates, for the matching tests. A test tool.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "sdf/SDFNode.h"
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Enumeration.h"
#include "toolkit/layout/street/style/StyleMatcher.h"
#include "toolkit/layout/street/style/StyleTemplate.h"

namespace velmo::test {

class RecordingStyleTemplate;
using RecordingStyleTemplatePtr =
    ::tolv::base::java::lang::TypedPtr<RecordingStyleTemplate, ::com::kest::map::tarnel::layout::street::style::StyleTemplatePtr>;

// init keeps the node's keys but "variations" (sorted, blank-separated) and its "margin"; a "fail" key makes it throw.
class RecordingStyleTemplate
    : public ::tolv::base::java::lang::Extends<RecordingStyleTemplate,
                                               ::com::kest::map::tarnel::layout::street::style::StyleTemplate> {
    TOLV_CLASS(RecordingStyleTemplate, "velmo.test.RecordingStyleTemplate", None)
public:
    RecordingStyleTemplate() = default;
    RecordingStyleTemplate(const RecordingStyleTemplate&) = default;

    void init(const ::com::kest::sdf::SDFNodePtr& node,
              const ::com::kest::map::tarnel::util::locator::StreamLocatorPtr& locator) override {
        namespace lang = ::tolv::base::java::lang;
        if (!node->getString(lang::String::fromUTF8("fail"), lang::StringPtr()).isNull()) {
            throw lang::ExceptionPtr(new lang::Exception(lang::String::fromUTF8("cannot make this style")));
        }
        std::vector<std::string> names;
        const ::tolv::base::java::util::EnumerationPtr k = node->keys();
        while (k->hasMoreElements()) {
            // The list itself stands in the default node of line and area layers: not a style key.
            const std::string name = lang::StringPtr(k->nextElement())->toUTF8();
            if (name != "variations") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        keys.clear();
        for (const std::string& n : names) keys += (keys.empty() ? "" : " ") + n;
        label = node->getString(lang::String::fromUTF8("label"), lang::String::fromUTF8(""))->toUTF8();
        margin = node->getDouble(lang::String::fromUTF8("margin"), 0.0);
        initLocator = locator;
    }
    void loadResources() override { ++loads; }
    void setResourcesLoadedListener(const ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr& l) override {
        listener = l;
        ++listenerCalls;
    }
    double getClipMargin(const ::com::kest::map::tarnel::layout::street::transform::DrawPointTransformationPtr&) override {
        return margin;
    }

    std::string keys;
    std::string label;
    double margin = 0.0;
    std::int32_t loads = 0;
    std::int32_t listenerCalls = 0;
    ::com::kest::map::tarnel::util::ResourcesLoadedListenerPtr listener;
    ::com::kest::map::tarnel::util::locator::StreamLocatorPtr initLocator;
};

class RecordingStyleMatcher;
using RecordingStyleMatcherPtr =
    ::tolv::base::java::lang::TypedPtr<RecordingStyleMatcher, ::com::kest::map::tarnel::layout::street::style::StyleMatcherPtr>;

// Makes RecordingStyleTemplates; counts them.
class RecordingStyleMatcher
    : public ::tolv::base::java::lang::Extends<RecordingStyleMatcher,
                                               ::com::kest::map::tarnel::layout::street::style::StyleMatcher> {
    TOLV_CLASS(RecordingStyleMatcher, "velmo.test.RecordingStyleMatcher", None)
public:
    RecordingStyleMatcher() = default;
    RecordingStyleMatcher(const RecordingStyleMatcher&) = default;

    ::com::kest::map::tarnel::layout::street::style::StyleTemplatePtr newTemplate() override {
        ++made;
        return RecordingStyleTemplatePtr(new RecordingStyleTemplate());
    }

    // The node itself, or none when withoutDefault is set.
    NodePtr getDefaultNode(const NodePtr& node) override { return withoutDefault ? NodePtr() : node; }

    std::int32_t made = 0;
    bool withoutDefault = false;
};

}  // namespace velmo::test
