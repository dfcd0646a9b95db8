#pragma once
// Prints a node tree as configuration text: one property per line, nested nodes in braces,
// vectors in brackets, texts in double quotes, two blanks of indentation per level, line feeds
// only, UTF-8. Nothing is escaped, so a text holding a quote or an apostrophe does not read back
// as itself. Class operations only.
#include <cstdint>

#include "sdf/SDFNodeSimple.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/ClassPattern.h"

namespace com::kest::sdf {

TOLV_DECLARE_PTR(SDFWriter, java::lang::ObjectPtr);
class SDFWriter : public java::lang::Extends<SDFWriter, java::lang::Object> {
    TOLV_CLASS(SDFWriter, "com.kest.sdf.SDFWriter", Default)
public:
    SDFWriter() = default;
    SDFWriter(const SDFWriter&) = default;
    ~SDFWriter() override;

    // The properties of node (not its own name), then the writer chain closed, which closes out.
    static void write(const java::io::OutputStreamPtr& out, const SDFNodeSimplePtr& node);
    // One line group per property, in the node's enumeration order.
    static void writeProperties(const java::io::WriterPtr& writer, const SDFNodeSimplePtr& node, std::int32_t depth);
    // A text, node or vector and its line end; anything else only the line end.
    static void writeValue(const java::io::WriterPtr& writer, const java::lang::ObjectPtr& value, std::int32_t depth);
    // Two blanks per level.
    static void indent(const java::io::WriterPtr& writer, std::int32_t depth);
};

}  // namespace com::kest::sdf
