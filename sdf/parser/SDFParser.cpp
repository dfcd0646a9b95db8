#include "sdf/parser/SDFParser.h"

namespace com::kest::sdf::parser {

using java::io::InputStreamPtr;
using java::lang::StringPtr;

namespace {

// Puts the default factory back when the call ends, also by an exception.
class FactoryLoan {
public:
    FactoryLoan(const SDFParserSimplePtr& simple, const SDFNodeBaseFactoryPtr& lent) : simple_(simple) {
        simple_->setFactory(lent);
    }
    ~FactoryLoan() { simple_->setFactory(SDFNodeBaseFactoryPtr()); }
    FactoryLoan(const FactoryLoan&) = delete;
    FactoryLoan& operator=(const FactoryLoan&) = delete;

private:
    SDFParserSimplePtr simple_;
};

}  // namespace

SDFParser::SDFParser() : simple(new SDFParserSimple()) {}

SDFParser::~SDFParser() = default;

SDFNodeSimplePtr SDFParser::createNode() { return new SDFNode(); }

template <class Call>
auto SDFParser::withFactory(Call call) {
    const FactoryLoan loan(simple, SDFNodeBaseFactoryPtr(this));
    return call();
}

SDFNodePtr SDFParser::parse(const InputStreamPtr& in, const StringPtr& name, const input::StreamFactoryPtr& streamFactory) {
    return SDFNodePtr(withFactory([&] { return simple->parse(in, name, streamFactory); }));
}

SDFNodePtr SDFParser::parse(const InputStreamPtr& in, const StringPtr& name) {
    return SDFNodePtr(withFactory([&] { return simple->parse(in, name); }));
}

SDFNodePtr SDFParser::parse(const InputStreamPtr& in) {
    return SDFNodePtr(withFactory([&] { return simple->parse(in); }));
}

void SDFParser::parse(const InputStreamPtr& in, const StringPtr& name, const input::StreamFactoryPtr& streamFactory,
                      const SDFNodePtr& node) {
    withFactory([&] { simple->parse(in, name, streamFactory, node); });
}

SDFNodePtr SDFParser::parseResources(const StringPtr& names, const input::StreamFactoryPtr& locator) {
    return SDFNodePtr(withFactory([&] { return simple->parseResources(names, locator); }));
}

void SDFParser::parseResource(const StringPtr& name, const input::StreamFactoryPtr& locator, const SDFNodePtr& node) {
    withFactory([&] { simple->parseResource(locator, name, node, node); });
}

SDFNodePtr SDFParser::parseText(const StringPtr& text, const SDFNodePtr& root) {
    return SDFNodePtr(withFactory([&] { return simple->parseText(text, root); }));
}

SDFNodePtr SDFParser::parseText(const StringPtr& text) {
    return SDFNodePtr(withFactory([&] { return simple->parseText(text); }));
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFParser)

}  // namespace com::kest::sdf::parser
