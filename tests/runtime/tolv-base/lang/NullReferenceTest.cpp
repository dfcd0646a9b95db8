// Member access through a null reference throws NullPointerException without a message, through
// every kind of reference, and the operations that used to crash on a null argument throw it.
#include <gtest/gtest.h>

#include <functional>

#include "tolv/base/java/io/PrintStream.h"
#include "tolv/base/java/lang/Exception.h"
#include "tolv/base/java/lang/NullPointerException.h"
#include "tolv/base/java/lang/Runtime.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Properties.h"
#include "tolv/base/java/util/StringTokenizer.h"
#include "tolv/base/java/util/Vector.h"

using namespace tolv::base::java;
using lang::NullPointerExceptionPtr;
using lang::ObjectPtr;
using lang::String;
using lang::StringPtr;

namespace {

struct Row {
    const char* what;
    std::function<void()> run;
};

StringPtr s(const char* text) { return String::fromUTF8(text); }

}  // namespace

TEST(NullReferenceTest, AccessThroughANullReferenceThrows) {
    const Row rows[] = {
        {"ObjectPtr ->", [] { ObjectPtr().operator->()->hashCode(); }},
        {"ObjectPtr *", [] { (*ObjectPtr()).hashCode(); }},
        {"StringPtr ->", [] { StringPtr()->length(); }},
        {"StringPtr *", [] { (*StringPtr()).length(); }},
        {"array reference", [] { (*lang::StringArrayPtr())[0] = s("x"); }},
        {"exception reference", [] { lang::ExceptionPtr()->getMessage(); }},
        {"interface reference", [] { util::EnumerationPtr()->hasMoreElements(); }},
        {"interface reference without its part",
         [] {
             const ObjectPtr object(new util::Vector());
             util::EnumerationPtr(lang::InterfacePtr(object.get(), nullptr))->hasMoreElements();
         }},
        {"StringTokenizer(null)", [] { util::StringTokenizer tokens{StringPtr()}; }},
        {"StringTokenizer(text, null)", [] { util::StringTokenizer(s("a b"), StringPtr()).nextToken(); }},
        {"StringTokenizer(text, null) counting", [] { util::StringTokenizer(s("a b"), StringPtr()).countTokens(); }},
        {"nextToken(null)", [] { util::StringTokenizer(s("a b")).nextToken(StringPtr()); }},
        {"Runtime::exec(String null)", [] { lang::Runtime::getRuntime()->exec(StringPtr()); }},
        {"Runtime::exec(String null, envp)",
         [] { lang::Runtime::getRuntime()->exec(StringPtr(), lang::StringArrayPtr()); }},
        {"Runtime::exec(String[] null)", [] { lang::Runtime::getRuntime()->exec(lang::StringArrayPtr()); }},
        {"Throwable::printStackTrace(null)",
         [] { lang::ExceptionPtr(new lang::Exception(s("m")))->printStackTrace(io::PrintStreamPtr()); }},
        {"Properties::list(null)", [] { util::PropertiesPtr(new util::Properties())->list(io::PrintStreamPtr()); }},
    };
    for (const Row& row : rows) {
        try {
            row.run();
            ADD_FAILURE() << row.what << ": nothing thrown";
        } catch (const NullPointerExceptionPtr& e) {
            EXPECT_TRUE(e->getMessage().isNull()) << row.what;
        }
    }
}

TEST(NullReferenceTest, NullArgumentsThatNeedNoAccessStayHarmless) {
    // An empty text never looks at its delimiters; the raw pointer and the null test never throw.
    util::StringTokenizer empty(s(""), StringPtr());
    EXPECT_FALSE(empty.hasMoreTokens());
    EXPECT_EQ(empty.countTokens(), 0);
    const StringPtr none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(static_cast<bool>(util::EnumerationPtr()));
    // The array form with a null environment copies only the command.
    const lang::StringArrayPtr command(new lang::StringArray(1));
    (*command)[0] = s("ls");
    EXPECT_TRUE(lang::Runtime::getRuntime()->exec(command, lang::StringArrayPtr()).isNull());
}
