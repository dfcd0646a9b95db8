#pragma once
// The parser the toolkit uses: every entry point lends itself to its simple parser as node
// factory for the length of the call, so that every node of its trees is an SDFNode.
#include "sdf/SDFNode.h"
#include "sdf/input/StreamFactory.h"
#include "sdf/parser/SDFNodeBaseFactory.h"
#include "sdf/parser/SDFParserSimple.h"
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::sdf::parser {

TOLV_DECLARE_PTR(SDFParser, java::lang::ObjectPtr);
class SDFParser : public java::lang::Extends<SDFParser, java::lang::Object, SDFNodeBaseFactory> {
    TOLV_CLASS(SDFParser, "com.kest.sdf.parser.SDFParser", Default)
public:
    SDFParser();
    // Shares the simple parser.
    SDFParser(const SDFParser&) = default;
    ~SDFParser() override;

    virtual SDFNodePtr parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name,
                             const input::StreamFactoryPtr& streamFactory);
    virtual SDFNodePtr parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name);
    virtual SDFNodePtr parse(const java::io::InputStreamPtr& in);
    virtual void parse(const java::io::InputStreamPtr& in, const java::lang::StringPtr& name,
                       const input::StreamFactoryPtr& streamFactory, const SDFNodePtr& node);
    virtual SDFNodePtr parseResources(const java::lang::StringPtr& names, const input::StreamFactoryPtr& locator);
    // Fills node, which is also the root of the lookups.
    virtual void parseResource(const java::lang::StringPtr& name, const input::StreamFactoryPtr& locator,
                               const SDFNodePtr& node);
    virtual SDFNodePtr parseText(const java::lang::StringPtr& text, const SDFNodePtr& root);
    virtual SDFNodePtr parseText(const java::lang::StringPtr& text);

    // A new SDFNode.
    SDFNodeSimplePtr createNode() override;

private:
    // Runs the call with this parser as the simple parser's factory, and resets it afterwards.
    template <class Call>
    auto withFactory(Call call);

    SDFParserSimplePtr simple;
};

}  // namespace com::kest::sdf::parser
