#pragma once
// What the file streams share when they open a name.
#include <cstdio>
#include <functional>

#include "tolv/base/java/io/FileDescriptor.h"
#include "tolv/base/java/lang/StringPtr.h"

namespace tolv::base::java::io::detail {

// The UTF-8 name without a leading "file://" and then without a leading "file:".
const char* withoutFilePrefixes(const char* name);

// The stream itself, or null (closing it) when it is open on a directory: Linux opens directories
// for reading, and they are no files to read here.
std::FILE* refusingDirectory(std::FILE* f);

// Gives a stream a fresh descriptor and opens the name on it; when that fails the stream is left
// without a descriptor and FileNotFoundException carrying the name is thrown.
void openOrNotFound(FileDescriptorPtr& fd, const lang::StringPtr& name,
                    const std::function<void(const lang::StringPtr&)>& open);

}  // namespace tolv::base::java::io::detail
