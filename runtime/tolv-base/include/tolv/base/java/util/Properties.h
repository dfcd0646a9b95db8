#pragma once
// A table of string keys and values with an optional chained table of defaults, read from and
// written to the properties-file text format.
#include "tolv/base/java/io/InputStream.h"
#include "tolv/base/java/io/OutputStream.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/io/Writer.h"
#include "tolv/base/java/lang/StringPtr.h"
#include "tolv/base/java/util/Hashtable.h"

namespace tolv::base::java::util {

TOLV_DECLARE_PTR(Properties, HashtablePtr);
class Properties : public lang::Extends<Properties, Hashtable> {
    TOLV_CLASS(Properties, "tolv.base.java.util.Properties", Default)
public:
    Properties() = default;
    // Shares the source's defaults.
    Properties(const Properties&) = default;
    ~Properties() override;

    // Reads the stream to its end, byte by byte, and puts every entry it finds. A failure of the
    // stream passes through; the entries read before it stay.
    virtual void load(const io::InputStreamPtr& in);
    // Writes this table's entries (not the defaults') after a "#" header line, when there is a
    // header, and a "#" date line. Stream failures are not reported.
    virtual void save(const io::OutputStreamPtr& out, const lang::StringPtr& header);
    virtual lang::StringPtr getProperty(const lang::StringPtr& key, const lang::StringPtr& defaultValue);
    // The value, else the defaults' value, else null. A value that is not a String counts as absent.
    virtual lang::StringPtr getProperty(const lang::StringPtr& key);
    // The keys of this table and of its defaults.
    virtual EnumerationPtr propertyNames();
    // One "key=value" line per key, defaults included; values over 40 characters cut to 37 + "...".
    // NullPointerException for a null stream or writer.
    virtual void list(const io::PrintStreamPtr& out);
    // The same lines, each ended by the line separator; nothing is flushed, and the writer's
    // IOException reaches the caller.
    virtual void list(const io::WriterPtr& out);
    // Puts the defaults' entries, then this table's, into h.
    virtual void enumerate(const HashtablePtr& h);

protected:
    // save with the text of the date line given.
    void save(const io::OutputStreamPtr& out, const lang::StringPtr& header, const lang::StringPtr& dateText);

    PropertiesPtr defaults;
};

}  // namespace tolv::base::java::util
