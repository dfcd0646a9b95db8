#pragma once
// The one declaration of an exception class below Throwable: name, superclass, run-time name,
// factory (Default or None) and constructors (Plain: () only; Message: () and (String);
// Custom: none generated). Extra members follow as the last arguments.
//
//   TOLV_EXCEPTION(IOException, lang::Exception, "tolv.base.java.io.IOException", Default, Message);
//
// Its source file holds TOLV_EXCEPTION_SOURCE(IOException), which registers the class at load.
#include "tolv/base/java/lang/ClassPattern.h"
#include "tolv/base/java/lang/StringPtr.h"

#define TOLV_EXCEPTION_CONSTRUCTORS_Plain(Name_) \
    Name_() = default;

#define TOLV_EXCEPTION_CONSTRUCTORS_Message(Name_) \
    Name_() = default;                            \
    explicit Name_(const ::tolv::base::java::lang::StringPtr& message) : Extends(message) {}

#define TOLV_EXCEPTION_CONSTRUCTORS_Custom(Name_)

#define TOLV_EXCEPTION(Name_, Super_, dottedName_, factory_, constructors_, ...) \
    TOLV_DECLARE_PTR(Name_, Super_##Ptr);                                        \
    class Name_ : public ::tolv::base::java::lang::Extends<Name_, Super_> {      \
        TOLV_CLASS(Name_, dottedName_, factory_)                                 \
    public:                                                                      \
        TOLV_EXCEPTION_CONSTRUCTORS_##constructors_(Name_)                       \
        Name_(const Name_&) = default;                                           \
        ~Name_() override;                                                       \
        __VA_ARGS__                                                              \
    }

// The destructor anchors the class's tables in its own source; the class registers at load.
#define TOLV_EXCEPTION_SOURCE(Name_) \
    Name_::~Name_() = default;       \
    TOLV_REGISTER_CLASS_AT_LOAD(Name_)
