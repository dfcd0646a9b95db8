#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "support/CharStreamDoubles.h"
#include "support/StdoutCapture.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/EOFException.h"
#include "tolv/base/java/io/FileNotFoundException.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/io/InterruptedIOException.h"
#include "tolv/base/java/io/OutputStreamWriter.h"
#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/io/UTFDataFormatException.h"
#include "tolv/base/java/io/UnsupportedEncodingException.h"
#include "tolv/base/java/lang/ArithmeticException.h"
#include "tolv/base/java/lang/ArrayIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/ClassNotFoundException.h"
#include "tolv/base/java/lang/CloneNotSupportedException.h"
#include "tolv/base/java/lang/Cloneable.h"
#include "tolv/base/java/lang/Error.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/IllegalAccessException.h"
#include "tolv/base/java/lang/IllegalArgumentException.h"
#include "tolv/base/java/lang/IllegalMonitorStateException.h"
#include "tolv/base/java/lang/IllegalStateException.h"
#include "tolv/base/java/lang/IllegalThreadStateException.h"
#include "tolv/base/java/lang/IncompatibleClassChangeError.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"
#include "tolv/base/java/lang/InstantiationException.h"
#include "tolv/base/java/lang/InternalError.h"
#include "tolv/base/java/lang/InterruptedException.h"
#include "tolv/base/java/lang/LinkageError.h"
#include "tolv/base/java/lang/NoSuchMethodError.h"
#include "tolv/base/java/lang/NotImplemented.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/OutOfMemoryError.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "tolv/base/java/lang/SecurityException.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/lang/StringIndexOutOfBoundsException.h"
#include "tolv/base/java/lang/ThreadDeath.h"
#include "tolv/base/java/lang/Throwable.h"
#include "tolv/base/java/lang/UnsatisfiedLinkError.h"
#include "tolv/base/java/lang/VirtualMachineError.h"
#include "tolv/base/java/net/MalformedURLException.h"
#include "tolv/base/java/net/UnknownHostException.h"
#include "tolv/base/java/text/ParseException.h"
#include "tolv/base/java/util/EmptyStackException.h"
#include "tolv/base/java/util/MissingResourceException.h"
#include "tolv/base/java/util/NoSuchElementException.h"

using namespace tolv::base::java;
using namespace tolv::base::java::lang;

namespace {

StringPtr lit(const char* s) { return String::fromUTF8(s); }
std::string str(const StringPtr& s) { return s.isNull() ? std::string("<null>") : std::string(s->toUTF8()); }

// A throwable whose trace has entries, as nothing in the runtime makes one.
class TracedException : public Exception {
public:
    explicit TracedException(const ObjectArrayPtr& entries) { backtrace = entries; }
};

}  // namespace

static_assert(std::is_base_of_v<ExceptionPtr, InstantiationExceptionPtr>);
static_assert(std::is_base_of_v<ExceptionPtr, IllegalAccessExceptionPtr>);
static_assert(std::is_base_of_v<io::IOExceptionPtr, io::UnsupportedEncodingExceptionPtr>);
static_assert(std::is_base_of_v<io::IOExceptionPtr, io::InterruptedIOExceptionPtr>);
static_assert(sizeof(io::UnsupportedEncodingExceptionPtr) == sizeof(void*));
static_assert(std::is_base_of_v<ObjectPtr, ThrowablePtr> && !std::is_base_of_v<ExceptionPtr, ErrorPtr>);

TEST(ThrowableTest, FamilyTableOfNamesSuperclassesAndFactories) {
    struct Row {
        Class* c;
        const char* name;
        const char* super;
        bool factory;
    };
    const Row rows[] = {
        {Throwable::classInfo().get(), "tolv.base.java.lang.Throwable", "tolv.base.java.lang.Object", true},
        {Exception::classInfo().get(), "tolv.base.java.lang.Exception", "tolv.base.java.lang.Throwable", true},
        {Error::classInfo().get(), "tolv.base.java.lang.Error", "tolv.base.java.lang.Throwable", true},
        {RuntimeException::classInfo().get(), "tolv.base.java.lang.RuntimeException", "tolv.base.java.lang.Exception", true},
        {ArithmeticException::classInfo().get(), "tolv.base.java.lang.ArithmeticException", "tolv.base.java.lang.RuntimeException", true},
        {ClassNotFoundException::classInfo().get(), "tolv.base.java.lang.ClassNotFoundException", "tolv.base.java.lang.Exception", true},
        {CloneNotSupportedException::classInfo().get(), "tolv.base.java.lang.CloneNotSupportedException", "tolv.base.java.lang.Exception", true},
        {IllegalArgumentException::classInfo().get(), "tolv.base.java.lang.IllegalArgumentException", "tolv.base.java.lang.RuntimeException", true},
        {IllegalMonitorStateException::classInfo().get(), "tolv.base.java.lang.IllegalMonitorStateException", "tolv.base.java.lang.RuntimeException", true},
        {IllegalStateException::classInfo().get(), "tolv.base.java.lang.IllegalStateException", "tolv.base.java.lang.RuntimeException", true},
        {IllegalThreadStateException::classInfo().get(), "tolv.base.java.lang.IllegalThreadStateException", "tolv.base.java.lang.IllegalArgumentException", true},
        {IndexOutOfBoundsException::classInfo().get(), "tolv.base.java.lang.IndexOutOfBoundsException", "tolv.base.java.lang.RuntimeException", true},
        {ArrayIndexOutOfBoundsException::classInfo().get(), "tolv.base.java.lang.ArrayIndexOutOfBoundsException", "tolv.base.java.lang.IndexOutOfBoundsException", true},
        {StringIndexOutOfBoundsException::classInfo().get(), "tolv.base.java.lang.StringIndexOutOfBoundsException", "tolv.base.java.lang.IndexOutOfBoundsException", true},
        {InterruptedException::classInfo().get(), "tolv.base.java.lang.InterruptedException", "tolv.base.java.lang.Exception", true},
        {NullPointerException::classInfo().get(), "tolv.base.java.lang.NullPointerException", "tolv.base.java.lang.RuntimeException", true},
        {NumberFormatException::classInfo().get(), "tolv.base.java.lang.NumberFormatException", "tolv.base.java.lang.IllegalArgumentException", true},
        {SecurityException::classInfo().get(), "tolv.base.java.lang.SecurityException", "tolv.base.java.lang.RuntimeException", true},
        {LinkageError::classInfo().get(), "tolv.base.java.lang.LinkageError", "tolv.base.java.lang.Error", true},
        {IncompatibleClassChangeError::classInfo().get(), "tolv.base.java.lang.IncompatibleClassChangeError", "tolv.base.java.lang.LinkageError", true},
        {NoSuchMethodError::classInfo().get(), "tolv.base.java.lang.NoSuchMethodError", "tolv.base.java.lang.IncompatibleClassChangeError", true},
        {UnsatisfiedLinkError::classInfo().get(), "tolv.base.java.lang.UnsatisfiedLinkError", "tolv.base.java.lang.LinkageError", true},
        {ThreadDeath::classInfo().get(), "tolv.base.java.lang.ThreadDeath", "tolv.base.java.lang.Error", true},
        {VirtualMachineError::classInfo().get(), "tolv.base.java.lang.VirtualMachineError", "tolv.base.java.lang.Error", false},
        {InternalError::classInfo().get(), "tolv.base.java.lang.InternalError", "tolv.base.java.lang.VirtualMachineError", true},
        {OutOfMemoryError::classInfo().get(), "tolv.base.java.lang.OutOfMemoryError", "tolv.base.java.lang.VirtualMachineError", true},
        {util::NoSuchElementException::classInfo().get(), "tolv.base.java.util.NoSuchElementException", "tolv.base.java.lang.RuntimeException", true},
        {util::EmptyStackException::classInfo().get(), "tolv.base.java.util.EmptyStackException", "tolv.base.java.lang.RuntimeException", true},
        {util::MissingResourceException::classInfo().get(), "tolv.base.java.util.MissingResourceException", "tolv.base.java.lang.RuntimeException", false},
        {io::IOException::classInfo().get(), "tolv.base.java.io.IOException", "tolv.base.java.lang.Exception", true},
        {io::EOFException::classInfo().get(), "tolv.base.java.io.EOFException", "tolv.base.java.io.IOException", true},
        {io::FileNotFoundException::classInfo().get(), "tolv.base.java.io.FileNotFoundException", "tolv.base.java.io.IOException", true},
        {io::UTFDataFormatException::classInfo().get(), "tolv.base.java.io.UTFDataFormatException", "tolv.base.java.io.IOException", true},
        {net::MalformedURLException::classInfo().get(), "tolv.base.java.net.MalformedURLException", "tolv.base.java.io.IOException", true},
        {net::UnknownHostException::classInfo().get(), "tolv.base.java.net.UnknownHostException", "tolv.base.java.io.IOException", true},
        {tolv::base::java::text::ParseException::classInfo().get(), "tolv.base.java.text.ParseException", "tolv.base.java.lang.Exception", false},
    };
    EXPECT_EQ(std::size(rows), 36u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(str(r.c->getName()), r.name);
        ASSERT_FALSE(r.c->getSuperclass().isNull());
        EXPECT_EQ(str(r.c->getSuperclass()->getName()), r.super);
        EXPECT_EQ(Class::forName(lit(r.name)).get(), r.c);
        ObjectPtr made = r.c->newInstance();
        EXPECT_EQ(!made.isNull(), r.factory);
        if (!made.isNull()) {
            EXPECT_EQ(made->getClassObject(), r.c);
            EXPECT_EQ(str(made->toString()), r.name);
        }
        EXPECT_TRUE(io::Serializable::classInfo()->isInstance(made) || made.isNull());
    }
    EXPECT_TRUE(Cloneable::classInfo()->isInterface());
    EXPECT_EQ(str(Cloneable::classInfo()->getSuperclass()->getName()), "tolv.base.java.lang.Interface");
}

TEST(ThrowableTest, CatchMatrix) {
    auto kind = [](auto thrower) -> std::string {
        try {
            thrower();
        } catch (const RuntimeExceptionPtr&) {
            return "runtime";
        } catch (const io::IOExceptionPtr&) {
            return "io";
        } catch (const ExceptionPtr&) {
            return "exception";
        } catch (const ThrowablePtr&) {
            return "throwable";
        } catch (const ObjectPtr&) {
            return "object";
        } catch (char*) {
            return "char*";
        }
        return "none";
    };
    EXPECT_EQ(kind([] { throw NumberFormatExceptionPtr(new NumberFormatException()); }), "runtime");
    EXPECT_EQ(kind([] { throw InternalErrorPtr(new InternalError()); }), "throwable");
    EXPECT_EQ(kind([] { throw io::FileNotFoundExceptionPtr(new io::FileNotFoundException()); }), "io");
    EXPECT_EQ(kind([] { throw net::MalformedURLExceptionPtr(new net::MalformedURLException()); }), "io");
    EXPECT_EQ(kind([] { throw ClassNotFoundExceptionPtr(new ClassNotFoundException()); }), "exception");
    EXPECT_EQ(kind([] { throwNotImplemented(); }), "char*");

    auto object = [](auto thrower) {
        try {
            thrower();
        } catch (const ObjectPtr& o) {
            return !o.isNull();
        }
        return false;
    };
    EXPECT_TRUE(object([] { throw NumberFormatExceptionPtr(new NumberFormatException()); }));
    EXPECT_TRUE(object([] { throw InternalErrorPtr(new InternalError()); }));
}

TEST(ThrowableTest, NotImplementedIsOneCharPointerThatOnlyPointerHandlersSee) {
    const void* seen[3] = {};
    try {
        throwNotImplemented();
    } catch (char* p) {
        seen[0] = p;
        EXPECT_STREQ(p, "NOT IMPLEMENTED");
    }
    try {
        throwNotImplemented();
    } catch (const char* p) {
        seen[1] = p;
    }
    try {
        throwNotImplemented();
    } catch (void* p) {
        seen[2] = p;
    }
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
    bool reference = false;
    try {
        try {
            throwNotImplemented();
        } catch (const ThrowablePtr&) {
            reference = true;
        } catch (const ObjectPtr&) {
            reference = true;
        }
    } catch (char*) {
    }
    EXPECT_FALSE(reference);
}

TEST(ThrowableTest, ToStringForms) {
    EXPECT_EQ(str(ExceptionPtr(new IllegalArgumentException(lit("timeout value is negative")))->toString()),
              "tolv.base.java.lang.IllegalArgumentException: timeout value is negative");
    EXPECT_EQ(str(ThrowablePtr(new util::EmptyStackException())->toString()), "tolv.base.java.util.EmptyStackException");
    EXPECT_EQ(str(ThrowablePtr(new Exception(lit("")))->toString()), "tolv.base.java.lang.Exception: ");
    ThrowablePtr nullMessage(new Exception(StringPtr()));
    EXPECT_TRUE(nullMessage->getMessage().isNull());
    EXPECT_EQ(str(nullMessage->toString()), "tolv.base.java.lang.Exception");
    EXPECT_EQ(str(nullMessage->getLocalizedMessage()), "<null>");
    EXPECT_TRUE(nullMessage->fillInStackTrace().isNull());

    ThrowablePtr located(new RuntimeException(lit("m")));
    located->setFile("Here.cpp");
    located->setLine(42);
    EXPECT_EQ(str(located->toString()), "tolv.base.java.lang.RuntimeException: m [Here.cpp:42]");
    ThrowablePtr copy(located->clone());
    EXPECT_EQ(copy->getClassObject(), RuntimeException::classInfo().get());
    EXPECT_EQ(str(copy->toString()), "tolv.base.java.lang.RuntimeException: m");
    EXPECT_EQ(copy->getMessage().get(), located->getMessage().get());
}

TEST(ThrowableTest, IndexMessagesAndExtraFields) {
    EXPECT_EQ(str(StringIndexOutOfBoundsException(-1).getMessage()), "String index out of range: -1");
    EXPECT_EQ(str(ArrayIndexOutOfBoundsException(7).getMessage()), "Array index out of range: 7");
    EXPECT_TRUE(StringIndexOutOfBoundsException().getMessage().isNull());

    util::MissingResourceExceptionPtr missing(
        new util::MissingResourceException(lit("no bundle"), lit("x.Bundle"), lit("key")));
    EXPECT_EQ(str(missing->getMessage()), "no bundle");
    EXPECT_EQ(str(missing->getClassName()), "x.Bundle");
    EXPECT_EQ(str(missing->getKey()), "key");
    ObjectPtr missingCopy = missing->clone();
    EXPECT_EQ(str(util::MissingResourceExceptionPtr(missingCopy)->getKey()), "key");

    tolv::base::java::text::ParseExceptionPtr parse(new tolv::base::java::text::ParseException(lit("bad date"), 5));
    EXPECT_EQ(parse->getErrorOffset(), 5);
    EXPECT_EQ(str(parse->toString()), "tolv.base.java.text.ParseException: bad date");
}

TEST(ThrowableTest, PrintStackTraceWritesOneLineToStandardOutput) {
    velmo::test::StdoutCapture capture;
    ThrowablePtr(new io::FileNotFoundException(lit("a/b.txt")))->printStackTrace();
    EXPECT_EQ(capture.text(), "tolv.base.java.io.FileNotFoundException: a/b.txt\n");
}

TEST(ThrowableTest, PrintStackTraceNumbersTraceEntriesDownAndSkipsNulls) {
    ObjectArrayPtr entries(new ObjectArray(3));
    (*entries)[0] = lit("outer");
    (*entries)[2] = lit("inner");
    velmo::test::StdoutCapture capture;
    ThrowablePtr(new TracedException(entries))->printStackTrace();
    EXPECT_EQ(capture.text(), "tolv.base.java.lang.Exception\n#2 outer\n#0 inner\n");
}

TEST(ThrowableTest, PrintStackTraceOnAWriter) {
    ObjectArrayPtr entries(new ObjectArray(3));
    (*entries)[0] = lit("outer");
    (*entries)[2] = lit("inner");
    velmo::test::RecordingWriter* raw = new velmo::test::RecordingWriter();
    const io::WriterPtr writer(raw);
    ThrowablePtr(new TracedException(entries))->printStackTrace(writer);
    ThrowablePtr(new io::FileNotFoundException(lit("a/b.txt")))->printStackTrace(writer);
    // The lines of the print-stream form, each ended by one line feed; nothing flushed.
    EXPECT_EQ(raw->text(), "tolv.base.java.lang.Exception\n#2 outer\n#0 inner\n"
                           "tolv.base.java.io.FileNotFoundException: a/b.txt\n");
    for (const std::string& entry : raw->log) EXPECT_NE(entry, "flush");

    // A writer keeps no error flag: its failure reaches the caller.
    raw->failing = true;
    EXPECT_THROW(ThrowablePtr(new Exception())->printStackTrace(writer), io::IOExceptionPtr);
    // A missing stream or writer is reported, in both forms.
    EXPECT_THROW(ThrowablePtr(new Exception())->printStackTrace(io::WriterPtr()), NullPointerExceptionPtr);
    EXPECT_THROW(ThrowablePtr(new Exception())->printStackTrace(io::PrintStreamPtr()), NullPointerExceptionPtr);
    EXPECT_THROW(ThrowablePtr(new Exception())->printBacktrace(io::PrintStreamPtr()), NullPointerExceptionPtr);
}

TEST(ThrowableTest, WriterAndPrintStreamFormsGiveTheSameBytes) {
    ObjectArrayPtr entries(new ObjectArray(3));
    (*entries)[0] = lit("outer");
    (*entries)[2] = lit("inner");
    const ThrowablePtr cases[] = {ThrowablePtr(new IllegalArgumentException(lit("x"))), ThrowablePtr(new TracedException(entries))};
    std::string all;
    for (const ThrowablePtr& t : cases) {
        const io::ByteArrayOutputStreamPtr printed(new io::ByteArrayOutputStream());
        t->printStackTrace(io::PrintStreamPtr(new io::PrintStream(io::OutputStreamPtr(printed))));
        const io::ByteArrayOutputStreamPtr written(new io::ByteArrayOutputStream());
        const io::WriterPtr writer(new io::OutputStreamWriter(io::OutputStreamPtr(written), lit("UTF8")));
        t->printStackTrace(writer);
        writer->flush();
        EXPECT_EQ(str(written->toString()), str(printed->toString()));
        all += str(written->toString());
    }
    EXPECT_EQ(all, "tolv.base.java.lang.IllegalArgumentException: x\n"
                   "tolv.base.java.lang.Exception\n#2 outer\n#0 inner\n");
}

TEST(ThrowableTest, ObjectOutlivesTheThrowSiteReference) {
    Throwable* raw = nullptr;
    try {
        auto* e = new IllegalStateException(lit("kept"));
        raw = e;
        IllegalStateExceptionPtr site(e);
        throw site;
    } catch (const ThrowablePtr& caught) {
        EXPECT_EQ(caught.get(), raw);
        EXPECT_GE(caught->referenceCount(), 1);
        EXPECT_EQ(str(caught->getMessage()), "kept");
    }
}
