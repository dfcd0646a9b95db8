// SDF configuration text through the toolkit's parser, includes answered by a locator that has
// nothing; a tree that came out is written as text again and read back. The read-back is not
// compared: a key ending in "." makes a property with an empty name, which text cannot hold.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SdfInput.h"
#include "sdf/SDFWriter.h"
#include "support/SdfTrees.h"
#include "support/SdfValues.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/lang/Exception.h"

namespace {

namespace lang = ::tolv::base::java::lang;
namespace io = ::tolv::base::java::io;
using com::kest::sdf::SDFNodePtr;

using velmo::fuzz::parsedSdf;

}  // namespace

VELMO_FUZZ_TARGET(data, size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SDFNodePtr tree;
    if (!velmo::fuzz::readTextSdf(text, tree)) return 0;
    const io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    com::kest::sdf::SDFWriter::write(out, tree);
    const lang::ByteArrayPtr bytes = out->toByteArray();
    const std::string written(reinterpret_cast<const char*>(bytes->data), static_cast<std::size_t>(bytes->length));
    try {
        velmo::test::dump(parsedSdf(written));
    } catch (const lang::ExceptionPtr&) {
    }
    return 0;
}

VELMO_FUZZ_SEEDS(seeds) {
    for (const char* t : {"a = \"1\" b = [ \"x\" \"y\" ] c = { d = \"2\" }",
                          "t = { a = { b = \"1\" } } u = <t> l = [ { c = { } } [ { } ] ] s = { <t> } p.q.r = \"1\" *.a = { z = \"2\" }",
                          "# comment\nk = \"v\" // more\n/* block */ m = \"w\"", "$define$ X = \"5\"\nv = \"${X}\" w = \"$X\" e = \"${abc\"",
                          "$include$ \"other.sdf\"\nk = \"v\"", "$ifdef$ X\na = \"1\"\n$else$\nb = \"2\"\n$endif$",
                          "a = \"esc \\\" \\\\ \\n\" b = unquoted c = 'single'", "x = { y = { z = { } } } x.y.w = \"1\" q = <x.y>",
                          "k =", "{ { {", "a = [ \"1\" , ]", "\xef\xbb\xbf" "a = \"\xc3\xa4\""}) {
        seeds.add(std::string(t));
    }
}
