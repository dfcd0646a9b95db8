#include "toolkit/util/locator/SDFLoader.h"

#include "debug/Debug.h"
#include "sdf/parser/SDFParser.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/StringTokenizer.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/locator/ClasspathResourceLocator.h"
#include "toolkit/util/locator/FileResourceLocator.h"
#include "toolkit/util/locator/HttpResourceLocator.h"
#include "toolkit/util/locator/URLResourceLocator.h"

namespace com::kest::map::tarnel::util::locator {

namespace lang = java::lang;
using ::com::kest::sdf::SDFNode;
using ::com::kest::sdf::parser::SDFParser;
using ::com::kest::sdf::parser::SDFParserPtr;
using ::com::kest::sdf::util::StringUtil;

SDFLoader::SDFLoader() : locator_(new CombinedResourceLocator()) {}

SDFLoader::~SDFLoader() = default;

void SDFLoader::addDefaultLocators() {
    locator_->add(StreamLocatorPtr(new ClasspathResourceLocator()));
    locator_->add(StreamLocatorPtr(new FileResourceLocator()));
}

void SDFLoader::setReferer(const lang::StringPtr& referer) { referer_ = referer; }

StreamLocatorPtr SDFLoader::createLocator(const lang::StringPtr& text) {
    if (text->startsWith(StringUtil::FILE_PREFIX())) return StreamLocatorPtr(new URLResourceLocator(text));
    if (text->startsWith(StringUtil::HTTP_PREFIX())) return StreamLocatorPtr(new HttpResourceLocator(text, referer_));
    return StreamLocatorPtr(new FileResourceLocator(text));
}

void SDFLoader::appendLocator(const FactoryPtr& factory) { locator_->add(factory); }

void SDFLoader::prependLocator(const FactoryPtr& factory) { locator_->addFirst(factory); }

void SDFLoader::appendLocator(const lang::StringPtr& text) { appendLocator(FactoryPtr(createLocator(text))); }

void SDFLoader::prependLocator(const lang::StringPtr& text) { prependLocator(FactoryPtr(createLocator(text))); }

void SDFLoader::setBaseNode(const NodePtr& node) { baseNode_ = node; }

void SDFLoader::loadBaseNode(const lang::StringPtr& names) {
    baseNode_ = SDFParserPtr(new SDFParser())->parseResources(names, StreamLocatorPtr(locator_.get()));
}

void SDFLoader::clearBaseNode() { baseNode_ = NodePtr(); }

SDFLoader::NodePtr SDFLoader::getBaseNode() { return baseNode_; }

StreamLocatorPtr SDFLoader::getStreamLocator() { return StreamLocatorPtr(locator_.get()); }

SDFLoader::NodePtr SDFLoader::load(const lang::StringArrayPtr& names, const StreamLocatorPtr& locator,
                                   const NodePtr& overrides) {
    const SDFParserPtr parser(new SDFParser());
    const NodePtr base = getBaseNode();
    const NodePtr result = base.isNull() ? NodePtr(new SDFNode()) : base->copy();
    if (!overrides.isNull()) result->merge(overrides);
    for (std::int32_t i = 0; i < names->length; ++i) {
        const lang::StringPtr name = (*names)[i];
        if (::com::kest::debug::Debug::infoEnabled) {
            ::com::kest::debug::Debug::info("loading sdf file '" + name + "'");
        }
        parser->parseResource(name, locator, result);
    }
    return result;
}

SDFLoader::NodePtr SDFLoader::load(const lang::StringArrayPtr& names) {
    return load(names, getStreamLocator(), NodePtr());
}

SDFLoader::NodePtr SDFLoader::load(const lang::StringPtr& names) {
    const java::util::StringTokenizerPtr pieces(new java::util::StringTokenizer(names, StringUtil::COMMA()));
    const java::util::VectorPtr found(new java::util::Vector());
    while (pieces->hasMoreTokens()) found->addElement(pieces->nextToken());
    const lang::StringArrayPtr array(new lang::StringArray(found->size()));
    for (std::int32_t i = 0; i < found->size(); ++i) (*array)[i] = lang::StringPtr(found->elementAt(i));
    return load(array);
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFLoader)

}  // namespace com::kest::map::tarnel::util::locator
