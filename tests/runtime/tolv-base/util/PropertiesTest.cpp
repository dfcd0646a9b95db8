#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/CharStreamDoubles.h"
#include "support/CollectionProbes.h"
#include "support/PresetProperties.h"
#include "support/StdoutCapture.h"
#include "support/StreamDoubles.h"
#include "tolv/base/java/io/ByteArrayInputStream.h"
#include "tolv/base/java/io/ByteArrayOutputStream.h"
#include "tolv/base/java/io/IOException.h"
#include "tolv/base/java/lang/Class.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/StringBuffer.h"
#include "tolv/base/java/lang/System.h"
#include "tolv/base/java/text/ParsePosition.h"
#include "tolv/base/java/text/SimpleDateFormat.h"
#include "tolv/base/java/util/Date.h"

using namespace tolv::base::java;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;
using util::Properties;
using util::PropertiesPtr;
using velmo::test::ExposedProperties;
using velmo::test::ScriptedInputStream;

namespace {

constexpr const char* kEpoch = "Thu Jan 01 00:00:00 GMT 1970";

StringPtr s(const std::string& text) { return String::fromUTF8(text.c_str()); }
std::u16string units(const StringPtr& p) { return p.isNull() ? u"<null>" : std::u16string(p->units()); }

io::InputStreamPtr input(const std::string& bytes) {
    const lang::ByteArrayPtr array(new lang::ByteArray(static_cast<std::int32_t>(bytes.size())));
    for (std::size_t i = 0; i < bytes.size(); ++i) array->data[i] = static_cast<std::int8_t>(bytes[i]);
    return io::InputStreamPtr(new io::ByteArrayInputStream(array));
}

PropertiesPtr loaded(const std::string& bytes) {
    PropertiesPtr p(new Properties());
    p->load(input(bytes));
    return p;
}

std::string saved(const lang::TypedPtr<ExposedProperties, PropertiesPtr>& p, const char* header) {
    const io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    p->saveDated(out, header == nullptr ? StringPtr() : s(header), kEpoch);
    const lang::ByteArrayPtr bytes = out->toByteArray();
    return std::string(reinterpret_cast<const char*>(bytes->data), static_cast<std::size_t>(bytes->length));
}

using ExposedPtr = lang::TypedPtr<ExposedProperties, PropertiesPtr>;

}  // namespace

TEST(PropertiesTest, LoadsTheFixture) {
    const PropertiesPtr p = loaded("a=1\n  # a note\nb : two words  \nc\nd=x\\\n   e\n");
    EXPECT_EQ(p->size(), 4);
    EXPECT_EQ(units(p->getProperty(s("a"))), u"1");
    EXPECT_EQ(units(p->getProperty(s("b"))), u"two words  ");
    EXPECT_EQ(units(p->getProperty(s("c"))), u"");
    EXPECT_EQ(units(p->getProperty(s("d"))), u"xe");
}

TEST(PropertiesTest, LoadingCases) {
    struct Case {
        std::string input;
        std::string key;
        std::u16string value;
        std::int32_t size;
    };
    const Case cases[] = {
        {"d\\\nx=1", "d\\", u"", 2},
        {"k=\\u0041", "k", u"A", 1},
        {"k=\\uuu0041", "k", u"A", 1},
        {"k=\\u41z!", "k", u"A!", 1},
        {"k=\\u", "k", std::u16string(1, u'\0'), 1},
        {"k=\\uu", "k", std::u16string(1, u'\0'), 1},
        {"k\\=v", "k\\", u"v", 1},
        {"k=v\\", "k", u"v\uFFFF", 1},
        {"k=", "k", u"", 1},
        {"=v", "", u"v", 1},
        {"k=1\nk=2", "k", u"2", 1},
        {"a=1\rk=v\rb=2", "k", u"v", 3},
        {"a=1\r\nk=v\r\nb=2\r\n", "k", u"v", 3},
        {"k=a\\tb\\nc\\rd\\\\e\\=\\:\\#", "k", u"a\tb\nc\rd\\e=:#", 1},
        {"k=one \\\r\n   two", "k", u"one two", 1},
        {"k=one\\\rtwo", "k", u"onetwo", 1},
        {"k = v", "k", u"v", 1},
        {"k:v", "k", u"v", 1},
        {"k v", "k", u"v", 1},
        {"! c\n# d\n   \n\t\nk=\xe9", "k", u"\u00e9", 1},
    };
    for (const Case& c : cases) {
        const PropertiesPtr p = loaded(c.input);
        EXPECT_EQ(p->size(), c.size) << c.input;
        EXPECT_EQ(units(p->getProperty(s(c.key))), c.value) << c.input;
    }
    const std::string longKey(10000, 'q');
    EXPECT_EQ(units(loaded(longKey + "=v")->getProperty(s(longKey))), u"v");
}

TEST(PropertiesTest, InputsEndingInsideAnEscape) {
    // Values by the reading rules: a backslash as the last byte gives U+FFFF; an escape "u" ended by
    // the end of input stores the code read so far; a backslash before CR or LF continues the value
    // into the end of input, which leaves it as read.
    struct Case {
        const char* input;
        std::int32_t size;
        std::u16string value;  // of the key k
    };
    const Case cases[] = {
        {"k=\\", 1, u"\uFFFF"},
        {"k=\\u", 1, std::u16string(1, u'\0')},
        {"k=\\u4", 1, u"\u0004"},
        {"k=\\r", 1, u"\r"},
        {"k=\\\r", 1, u""},
        {"k=\\\n", 1, u""},
        {"k", 1, u""},
        {"k=", 1, u""},
        {"#", 0, u"<null>"},
    };
    for (const Case& c : cases) {
        ScriptedInputStream* raw = new ScriptedInputStream(std::vector<std::uint8_t>(c.input, c.input + std::strlen(c.input)));
        const io::InputStreamPtr in(raw);
        PropertiesPtr p(new Properties());
        p->load(in);
        // One read answers the end; nothing asks again.
        EXPECT_EQ(raw->reads, static_cast<std::int64_t>(std::strlen(c.input)) + 1) << c.input;
        EXPECT_EQ(p->size(), c.size) << c.input;
        EXPECT_EQ(units(p->getProperty(s("k"))), c.value) << c.input;
    }
}

TEST(PropertiesTest, StreamFailurePassesThrough) {
    const std::string text = "a=1\nb=2\nc=3\n";
    const io::InputStreamPtr in(new ScriptedInputStream(std::vector<std::uint8_t>(text.begin(), text.end()), 8));
    PropertiesPtr p(new Properties());
    EXPECT_THROW(p->load(in), io::IOExceptionPtr);
    EXPECT_EQ(p->size(), 2);
    EXPECT_EQ(units(p->getProperty(s("b"))), u"2");
    // The monitor was left: another thread's entry would block otherwise; here a put works.
    p->put(s("c"), s("3"));
}

TEST(PropertiesTest, SavesExactBytes) {
    ExposedPtr p(new ExposedProperties());
    p->put(s("k"), s("a\tb"));
    EXPECT_EQ(saved(p, "hdr"), std::string("#hdr\n#") + kEpoch + "\nk=a\\tb\n");
    EXPECT_EQ(saved(p, nullptr), std::string("#") + kEpoch + "\nk=a\\tb\n");
    EXPECT_EQ(saved(p, ""), std::string("#\n#") + kEpoch + "\nk=a\\tb\n");

    ExposedPtr v(new ExposedProperties());
    v->put(s("v"), s("  a\tb\r\n\\\u00e9\u4e2d~\x7f"));
    EXPECT_EQ(saved(v, nullptr), std::string("#") + kEpoch + "\nv=  a\\tb\\r\\n\\\\\\u00E9\\u4E2D~\\u007F\n");

    // "a", "b" and "c" hash to buckets 97, 98 and 99 of 101: the highest comes first. Keys go
    // out unescaped as UTF-8.
    ExposedPtr order(new ExposedProperties());
    order->put(s("a"), s("1"));
    order->put(s("b"), s("2"));
    order->put(s("c"), s("3"));
    EXPECT_EQ(saved(order, nullptr), std::string("#") + kEpoch + "\nc=3\nb=2\na=1\n");
    ExposedPtr wide(new ExposedProperties());
    wide->put(s("\u00e4 k"), s("x"));
    EXPECT_EQ(saved(wide, nullptr), std::string("#") + kEpoch + "\n\u00e4 k=x\n");
}

TEST(PropertiesTest, SaveUsesTheLineSeparatorForHeaderAndDate) {
    const PropertiesPtr& system = lang::System::getProperties();
    const ObjectPtr previous = system->get(s("line.separator"));
    system->put(s("line.separator"), s("\r\n"));
    ExposedPtr p(new ExposedProperties());
    p->put(s("k"), s("v"));
    const std::string bytes = saved(p, "h");
    system->put(s("line.separator"), previous);
    EXPECT_EQ(bytes, std::string("#h\r\n#") + kEpoch + "\r\nk=v\n");
}

TEST(PropertiesTest, SaveAndLoadRoundTrip) {
    ExposedPtr p(new ExposedProperties());
    const char* const pairs[][2] = {{"host", "example"}, {"port", "8080"}, {"path", "a\\b c"}, {"x", "tab\there"}};
    for (const auto& pair : pairs) p->put(s(pair[0]), s(pair[1]));
    const PropertiesPtr back = loaded(saved(p, "round trip"));
    EXPECT_EQ(back->size(), 4);
    for (const auto& pair : pairs) EXPECT_EQ(units(back->getProperty(s(pair[0]))), units(s(pair[1])));
    // Leading spaces are written but lost on reading.
    ExposedPtr spaced(new ExposedProperties());
    spaced->put(s("k"), s("  v"));
    EXPECT_EQ(units(loaded(saved(spaced, nullptr))->getProperty(s("k"))), u"v");
}

TEST(PropertiesTest, DefaultsAndListing) {
    ExposedPtr defaults(new ExposedProperties());
    defaults->put(s("a"), s("default a"));
    defaults->put(s("b"), s("default b"));
    ExposedPtr p(new ExposedProperties());
    EXPECT_TRUE(p->getProperty(s("a")).isNull());
    EXPECT_EQ(units(p->getProperty(s("a"), s("given"))), u"given");
    p->setDefaults(defaults);
    p->put(s("b"), s("own b"));
    p->put(s("c"), s(std::string(40, 'x')));
    p->put(s("d"), s(std::string(41, 'y')));
    EXPECT_EQ(units(p->getProperty(s("a"))), u"default a");
    EXPECT_EQ(units(p->getProperty(s("b"))), u"own b");
    EXPECT_EQ(units(p->getProperty(s("z"), s("given"))), u"given");

    std::vector<std::string> names;
    for (util::EnumerationPtr e = p->propertyNames(); e->hasMoreElements();) {
        names.push_back(e->nextElement()->toString()->toUTF8());
    }
    // Buckets 100, 99, 98, 97 of a new table.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "b", "a"}));

    const std::string listing = "-- listing properties --\nd=" + std::string(37, 'y') + "...\nc=" +
                                std::string(40, 'x') + "\nb=own b\na=default a\n";
    velmo::test::StdoutCapture capture;
    p->list(lang::System::out());
    EXPECT_EQ(capture.text(), listing);
    // The same lines on a writer, nothing flushed; its failure reaches the caller.
    velmo::test::RecordingWriter* raw = new velmo::test::RecordingWriter();
    const io::WriterPtr writer(raw);
    p->list(writer);
    EXPECT_EQ(raw->text(), listing);
    for (const std::string& entry : raw->log) EXPECT_NE(entry, "flush");
    raw->failing = true;
    EXPECT_THROW(p->list(writer), io::IOExceptionPtr);
    EXPECT_THROW(p->list(io::WriterPtr()), lang::NullPointerExceptionPtr);
    EXPECT_THROW(p->list(io::PrintStreamPtr()), lang::NullPointerExceptionPtr);

    // A value that is not a String counts as absent, and save writes its text.
    p->put(s("a"), ObjectPtr(new lang::StringBuffer(s("buffer"))));
    EXPECT_EQ(units(p->getProperty(s("a"))), u"default a");
    ExposedPtr single(new ExposedProperties());
    single->put(s("n"), ObjectPtr(new lang::StringBuffer(s("buffer"))));
    EXPECT_EQ(saved(single, nullptr), std::string("#") + kEpoch + "\nn=buffer\n");
}

TEST(PropertiesTest, SaveDatesTheFileWithTheDateText) {
    const velmo::test::PresetProperties preset{{"user.timezone", "GMT"}};
    const PropertiesPtr p(new Properties());
    p->put(s("k"), s("v"));
    const io::ByteArrayOutputStreamPtr out(new io::ByteArrayOutputStream());
    const std::int64_t before = lang::System::currentTimeMillis();
    p->save(out, StringPtr());
    const lang::ByteArrayPtr bytes = out->toByteArray();
    const std::string text(reinterpret_cast<const char*>(bytes->data), static_cast<std::size_t>(bytes->length));
    ASSERT_EQ(text.substr(0, 1), "#");
    const std::string dateLine = text.substr(1, text.find('\n') - 1);
    EXPECT_EQ(text.substr(text.find('\n')), "\nk=v\n");
    // The date line reads back with the pattern it was written with and the built-in symbols.
    const text::SimpleDateFormatPtr f(new text::SimpleDateFormat(s("EEE MMM dd HH:mm:ss zzz yyyy")));
    const text::ParsePositionPtr pos(new text::ParsePosition(0));
    const util::DatePtr written = f->parse(s(dateLine), pos);
    ASSERT_FALSE(written.isNull()) << dateLine;
    EXPECT_EQ(pos->getIndex(), static_cast<std::int32_t>(s(dateLine)->length()));
    EXPECT_LE(std::abs(written->getTime() - before), 2000) << dateLine;
}
