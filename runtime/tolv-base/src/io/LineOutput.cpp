#include "LineOutput.h"

#include "ArrayRange.h"
#include "SystemProperty.h"

namespace tolv::base::java::io::detail {

LineOutput::LineOutput(const PrintStreamPtr& stream) : stream_(stream) { requireNonNull(stream); }

LineOutput::LineOutput(const WriterPtr& writer) : writer_(writer), separator_(systemProperty("line.separator")) {
    requireNonNull(writer);
}

void LineOutput::write(const lang::StringPtr& text) {
    if (!stream_.isNull()) {
        stream_->write(text);
    } else {
        writer_->write(text);
    }
}

void LineOutput::println(const lang::StringPtr& text) {
    if (!stream_.isNull()) {
        stream_->println(text);
        return;
    }
    writer_->write(text);
    writer_->write(separator_);
}

void LineOutput::newLine() {
    if (!stream_.isNull()) {
        stream_->newLine();
    } else {
        writer_->write(separator_);
    }
}

}  // namespace tolv::base::java::io::detail
