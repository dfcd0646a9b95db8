#include "sdf/SDFWriter.h"

#include "sdf/ValueKinds.h"
#include "sdf/parser/Lexer.h"
#include "sdf/util/StringUtil.h"
#include "tolv/base/java/io/BufferedWriter.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/lang/String.h"

namespace com::kest::sdf {

using java::io::WriterPtr;
using java::lang::ObjectPtr;
using java::lang::StringPtr;
using util::StringUtil;

SDFWriter::~SDFWriter() = default;

void SDFWriter::write(const java::io::OutputStreamPtr& out, const SDFNodeSimplePtr& node) {
    const WriterPtr encoder(new java::io::OutputStreamWriter(out, java::lang::String::fromUTF8("UTF8")));
    const WriterPtr buffered(new java::io::BufferedWriter(encoder, 8192));
    writeProperties(buffered, node, 0);
    buffered->close();
}

void SDFWriter::writeProperties(const WriterPtr& writer, const SDFNodeSimplePtr& node, std::int32_t depth) {
    const java::util::EnumerationPtr keys = node->keys();
    while (keys->hasMoreElements()) {
        const StringPtr key(keys->nextElement());
        const ObjectPtr value = node->get(key);
        indent(writer, depth);
        if (parser::Lexer::isName(key)) {
            writer->write(key);
        } else {
            writer->write(StringUtil::QUOTE());
            writer->write(key);
            writer->write(StringUtil::QUOTE());
        }
        writer->write(StringUtil::SPACE());
        writer->write(StringUtil::EQUAL());
        writer->write(StringUtil::SPACE());
        writeValue(writer, value, depth);
    }
}

void SDFWriter::writeValue(const WriterPtr& writer, const ObjectPtr& value, std::int32_t depth) {
    if (isText(value)) {
        writer->write(StringUtil::QUOTE());
        writer->write(StringPtr(value));
        writer->write(StringUtil::QUOTE());
    } else if (SDFNodeSimple::isNode(value)) {
        writer->write(StringUtil::OPEN_BRACE());
        writer->write(std::int32_t{u'\n'});
        writeProperties(writer, SDFNodeSimplePtr(value), depth + 1);
        indent(writer, depth);
        writer->write(StringUtil::CLOSE_BRACE());
    } else if (isVector(value)) {
        const java::util::VectorPtr vector(value);
        writer->write(StringUtil::OPEN_BRACKET());
        writer->write(std::int32_t{u'\n'});
        const std::int32_t n = vector->size();
        for (std::int32_t i = 0; i < n; ++i) {
            indent(writer, depth + 1);
            writeValue(writer, vector->elementAt(i), depth + 1);
        }
        indent(writer, depth);
        writer->write(StringUtil::CLOSE_BRACKET());
    }
    writer->write(std::int32_t{u'\n'});
}

void SDFWriter::indent(const WriterPtr& writer, std::int32_t depth) {
    for (std::int32_t i = 0; i < 2 * depth; ++i) writer->write(std::int32_t{u' '});
}

TOLV_REGISTER_CLASS_AT_LOAD(SDFWriter)

}  // namespace com::kest::sdf
