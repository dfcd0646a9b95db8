#pragma once
// Operations that the runtime declares but does not provide throw the plain text
// "NOT IMPLEMENTED": a char* to one static buffer, caught as char*, const char* or void*, and by
// no handler of an exception reference.

namespace tolv::base::java::lang {

[[noreturn]] void throwNotImplemented();

}  // namespace tolv::base::java::lang
