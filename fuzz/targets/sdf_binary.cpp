// Binary SDF ("$csdf$", a string table and a tree of nodes, texts and vectors) through the
// toolkit's parser.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "sdf/parser/SDFParser.h"
#include "support/BinarySdfWriter.h"
#include "support/SdfValues.h"
#include "tolv/base/java/lang/Exception.h"

VELMO_FUZZ_TARGET(data, size) {
    namespace lang = ::tolv::base::java::lang;
    std::string bytes = "$csdf$";
    bytes.append(reinterpret_cast<const char*>(data), size);
    const com::kest::sdf::parser::SDFParserPtr parser(new com::kest::sdf::parser::SDFParser());
    try {
        parser->parse(velmo::test::bytesOf(bytes));
    } catch (const lang::ExceptionPtr&) {
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    using W = velmo::test::BinarySdfWriter;
    const auto add = [&](const W& writer, const W::Value& root) { seeds.add(writer.withoutMagic(root)); };
    add(W({"a", "b"}), W::node({{0, W::node({{1, W::list({W::node()})}})}}));
    add(W({"k", "v", "list"}), W::node({{0, W::text(1)}, {2, W::list({W::text(1), W::text(0), W::list()})}}));
    add(W({"a"}).minimumGroups(3), W::node({{0, W::text(0)}}));
    add(W({"a"}), W::node({{0, W::bareType(7)}}));
    add(W({"a"}), W::node({{5, W::text(0)}}));
    add(W({"a"}).rootType(3), W::node());
    add(W(), W::node());
}
