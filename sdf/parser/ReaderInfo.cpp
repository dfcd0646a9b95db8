#include "sdf/parser/ReaderInfo.h"

namespace com::kest::sdf::parser {

ReaderInfo::ReaderInfo(const java::io::ReaderPtr& in, const java::lang::StringPtr& name) : reader(in), resource(name) {}

ReaderInfo::~ReaderInfo() = default;

TOLV_REGISTER_CLASS_AT_LOAD(ReaderInfo)

}  // namespace com::kest::sdf::parser
