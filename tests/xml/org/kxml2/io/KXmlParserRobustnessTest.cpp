// Documents as outside input: deep nesting and long attribute lists in linear time, and mutated
// documents that end, within a bounded number of events, at END_DOCUMENT or in one of the
// specified exceptions, with memory linear in the input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/MemoryFigures.h"
#include "support/CpuTime.h"
#include "support/XmlDocumentGenerator.h"
#include "support/XmlMutator.h"
#include "support/XmlTestInput.h"
#include "tolv/base/java/lang/IndexOutOfBoundsException.h"
#include "tolv/base/java/lang/NumberFormatException.h"
#include "tolv/base/java/lang/RuntimeException.h"
#include "xml/org/xmlpull/v1/XmlPullParserException.h"

namespace {

using namespace velmo::test;
using ::org::kxml2::io::KXmlParserPtr;
using ::org::xmlpull::v1::XmlPullParser;
using ::org::xmlpull::v1::XmlPullParserExceptionPtr;
namespace lang = ::tolv::base::java::lang;
// Processor seconds of this thread: the budgets hold on a loaded machine too.
double secondsSince(double start) { return velmo::test::threadCpuSeconds() - start; }

TEST(KXmlParserRobustness, DeepNestingInLinearTime) {
    constexpr int kDepth = 100000;
    std::u16string text;
    for (int i = 0; i < kDepth; ++i) text += u"<e>";
    for (int i = 0; i < kDepth; ++i) text += u"</e>";
    const double start = velmo::test::threadCpuSeconds();
    KXmlParserPtr parser = parserOverText(text, {.namespaces = true});
    int starts = 0, ends = 0, deepest = 0;
    for (std::int32_t event; (event = parser->next()) != XmlPullParser::END_DOCUMENT;) {
        if (event == XmlPullParser::START_TAG) ++starts;
        if (event == XmlPullParser::END_TAG) ++ends;
        deepest = std::max(deepest, parser->getDepth());
    }
    EXPECT_LT(secondsSince(start), 2.0);
    EXPECT_EQ(starts, kDepth);
    EXPECT_EQ(ends, kDepth);
    EXPECT_EQ(deepest, kDepth);
}

// The bytes of "<e a0='v' a1='v' ... />", made as they are read, so that the document itself
// takes no memory.
class ManyAttributesStream : public ::tolv::base::java::io::InputStream {
public:
    explicit ManyAttributesStream(int count) : count_(count) { chunk_ = "<e"; }
    std::int32_t read() override {
        if (at_ == chunk_.size()) {
            if (next_ > count_) return -1;
            chunk_ = next_ == count_ ? "/>" : " a" + std::to_string(next_) + "='v'";
            at_ = 0;
            ++next_;
        }
        return static_cast<unsigned char>(chunk_[at_++]);
    }
    using ::tolv::base::java::io::InputStream::read;

private:
    int count_;
    int next_ = 0;
    std::string chunk_;
    std::size_t at_ = 0;
};

TEST(KXmlParserRobustness, ManyAttributesInLinearTime) {
#if defined(VELMO_FORCE_NO_POOL)
    constexpr int kCount = 100000;
#else
    // Two Strings of 128 pool bytes each per attribute: 100,000 of them would take most of the
    // device's 32 MiB pool alone.
    constexpr int kCount = 70000;
#endif
    const double start = velmo::test::threadCpuSeconds();
    KXmlParserPtr parser(new ::org::kxml2::io::KXmlParser());
    parser->setInput(::tolv::base::java::io::InputStreamPtr(new ManyAttributesStream(kCount)), lang::StringPtr());
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_LT(secondsSince(start), 2.0);
    ASSERT_EQ(parser->getAttributeCount(), kCount);
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeName(kCount - 1)), "a" + std::to_string(kCount - 1));
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeValue(lang::StringPtr(), jstr(u"a5"))), "v");
}

// Namespace declarations fill the namespace stack as attributes fill theirs.
TEST(KXmlParserRobustness, ManyNamespaceDeclarationsInLinearTime) {
    constexpr int kCount = 20000;
    std::u16string text = u"<e";
    for (int i = 0; i < kCount; ++i) {
        const std::string n = std::to_string(i);
        text += u" xmlns:p" + std::u16string(n.begin(), n.end()) + u"='u'";
    }
    text += u" p19999:a='1'/>";
    const double start = velmo::test::threadCpuSeconds();
    KXmlParserPtr parser = parserOverText(std::move(text), {.namespaces = true});
    ASSERT_EQ(parser->next(), XmlPullParser::START_TAG);
    EXPECT_LT(secondsSince(start), 2.0);
    EXPECT_EQ(parser->getNamespaceCount(1), kCount);
    ASSERT_EQ(parser->getAttributeCount(), 1);
    EXPECT_EQ(XmlEventList::utf8(parser->getAttributeNamespace(0)), "u");
}

// Runs one mutated document to its end; fails the test with the seed when it escapes otherwise.
struct Outcome {
    std::int64_t events = 0;
    bool ended = false;
};

Outcome runMutated(const std::string& bytes, bool relaxed, bool tokens, std::uint32_t seed) {
    Outcome outcome;
    const std::int64_t bound = 2 * static_cast<std::int64_t>(bytes.size()) + 8;
    auto fail = [&](const std::string& what) {
        ADD_FAILURE() << "seed " << seed << " relaxed=" << relaxed << " tokens=" << tokens << ": " << what;
    };
    try {
        KXmlParserPtr parser = parserOverBytes(bytes, {.relaxed = relaxed, .namespaces = seed % 2 == 0});
        while (outcome.events <= bound) {
            ++outcome.events;
            if ((tokens ? parser->nextToken() : parser->next()) == XmlPullParser::END_DOCUMENT) {
                outcome.ended = true;
                break;
            }
        }
        if (!outcome.ended) fail("more than " + std::to_string(bound) + " events");
    } catch (const XmlPullParserExceptionPtr& e) {
        if (e->getMessage().isNull()) fail("pull exception without a message");
    } catch (const lang::NumberFormatExceptionPtr& e) {
        if (e->getMessage().isNull()) fail("number format exception without a message");
    } catch (const lang::IndexOutOfBoundsExceptionPtr& e) {
        if (e->getMessage().isNull()) fail("index exception without a message");
    } catch (const lang::RuntimeExceptionPtr& e) {
        const std::string message = XmlEventList::utf8(e->getMessage());
        const bool specified = message.rfind("illegal attribute name: ", 0) == 0 || message.rfind("Undefined Prefix: ", 0) == 0;
        if (!specified || relaxed) fail("runtime exception " + XmlEventList::utf8(e->toString()));
    } catch (const lang::ThrowablePtr& e) {
        fail("escaped: " + XmlEventList::utf8(e->toString()));
    }
    return outcome;
}

void runMutations(bool relaxed, bool tokens) {
    constexpr std::uint32_t kDocuments = 10000;
    std::int64_t events = 0, ended = 0, bytes = 0;
    const double start = velmo::test::threadCpuSeconds();
    for (std::uint32_t seed = 1; seed <= kDocuments; ++seed) {
        const std::string document = XmlMutator(seed).mutate(XmlDocumentGenerator(seed).document());
        bytes += static_cast<std::int64_t>(document.size());
        const Outcome outcome = runMutated(document, relaxed, tokens, seed);
        events += outcome.events;
        ended += outcome.ended ? 1 : 0;
        if (::testing::Test::HasFailure()) return;
    }
    std::printf("%u documents (%lld bytes), relaxed=%d tokens=%d: %lld events, %lld at END_DOCUMENT, %.2f s\n",
                kDocuments, static_cast<long long>(bytes), relaxed, tokens, static_cast<long long>(events),
                static_cast<long long>(ended), secondsSince(start));
}

TEST(KXmlParserRobustness, MutatedDocumentsStrictNext) { runMutations(false, false); }
TEST(KXmlParserRobustness, MutatedDocumentsStrictTokens) { runMutations(false, true); }
TEST(KXmlParserRobustness, MutatedDocumentsRelaxedNext) { runMutations(true, false); }
TEST(KXmlParserRobustness, MutatedDocumentsRelaxedTokens) { runMutations(true, true); }

// A caller that goes on after an exception gets events or exceptions, never a crash.
TEST(KXmlParserRobustness, GoingOnAfterExceptions) {
    std::int64_t exceptions = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        const std::string document = XmlMutator(seed).mutate(XmlDocumentGenerator(seed).document());
        KXmlParserPtr parser;
        try {
            parser = parserOverBytes(document, {.namespaces = seed % 2 == 0});
        } catch (const lang::ThrowablePtr&) {
            continue;
        }
        for (std::size_t call = 0; call < 2 * document.size() + 8; ++call) {
            try {
                if ((seed % 3 == 0 ? parser->nextToken() : parser->next()) == XmlPullParser::END_DOCUMENT) break;
                parser->getPositionDescription();
            } catch (const lang::ThrowablePtr&) {
                ++exceptions;
            }
        }
        ASSERT_GE(parser->getDepth(), 0) << "seed " << seed;
    }
    EXPECT_GT(exceptions, 0);
}

#if !defined(VELMO_FORCE_NO_POOL)
// The allocator's free-memory figure, with the parser still alive after its last event, has
// dropped by no more than a linear amount of the input.
TEST(KXmlParserRobustness, MemoryIsLinearInTheInput) {
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        const std::string document = XmlMutator(seed).mutate(XmlDocumentGenerator(seed).document());
        for (const bool relaxed : {false, true}) {
            const std::int64_t before = com::kest::base::freeMemory();
            KXmlParserPtr parser;
            try {
                parser = parserOverBytes(document, {.relaxed = relaxed});
                for (int i = 0; i < 100000 && parser->nextToken() != XmlPullParser::END_DOCUMENT; ++i) {
                }
            } catch (const lang::ThrowablePtr&) {
            }
            const std::int64_t drop = before - com::kest::base::freeMemory();
            ASSERT_LE(drop, 64 * static_cast<std::int64_t>(document.size()) + 65536) << "seed " << seed;
        }
    }
}
#endif

}  // namespace
