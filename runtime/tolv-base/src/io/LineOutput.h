#pragma once
// The line output of the listings (stack traces, property lists): a print stream or a writer,
// asked only to write texts and to end lines.
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

class LineOutput {
public:
    // NullPointerException for a null stream or writer.
    explicit LineOutput(const PrintStreamPtr& stream);
    // Lines end with the "line.separator" property, one line feed. Nothing is flushed, and the
    // writer's IOException reaches the caller: a writer keeps no error flag.
    explicit LineOutput(const WriterPtr& writer);

    void write(const lang::StringPtr& text);
    // The text and the line end; one println on a print stream, so no other thread's output
    // comes between them.
    void println(const lang::StringPtr& text);
    void newLine();

private:
    PrintStreamPtr stream_;
    WriterPtr writer_;
    lang::StringPtr separator_;
};

}  // namespace tolv::base::java::io::detail
