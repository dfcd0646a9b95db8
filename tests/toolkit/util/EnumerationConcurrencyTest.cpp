// Enumerations taken while another thread changes the collection under its monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sdf/util/SDFHashtable.h"
#include "support/RuntimeThreads.h"
#include "tolv/base/java/lang/Integer.h"
#include "tolv/base/java/lang/MonitorGuard.h"
#include "tolv/base/java/lang/String.h"
#include "tolv/base/java/util/Vector.h"
#include "toolkit/util/ThreadSafeEnumeration.h"
#include "toolkit/util/buffer/ObjectBuffer.h"

using namespace tolv::base::java;
using namespace com::kest::map::tarnel::util;
using com::kest::sdf::util::SDFHashtable;
using com::kest::sdf::util::SDFHashtablePtr;
using lang::ObjectPtr;
using velmo::test::onRuntimeThreads;

namespace {

constexpr int kThreads = 4;  // one writer, three readers
constexpr int kWindow = 32;

std::int32_t number(const ObjectPtr& o) { return lang::Integer::parseInt(o->toString()); }

// Whether the values are consecutive numbers, in order or (sorted) as a set.
bool consecutive(std::vector<std::int32_t> values, bool sortFirst) {
    if (sortFirst) std::sort(values.begin(), values.end());
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] != values[i - 1] + 1) return false;
    }
    return true;
}

}  // namespace

TEST(EnumerationConcurrencyTest, SynchronizedEnumerationStepsSeeAConsistentBuffer) {
    const buffer::ObjectBufferPtr b(new buffer::ObjectBuffer());
    std::atomic<int> wrong{0};
    onRuntimeThreads(kThreads, [&](int t) {
        if (t == 0) {
            for (int i = 0; i < 3000; ++i) {
                lang::MonitorGuard guard(b);
                b->add(lang::String::valueOf(i));
            }
            return;
        }
        for (int walk = 0; walk < 20; ++walk) {
            const ObjectEnumerationPtr e = b->objectEnumeration();
            std::int32_t expected = 0;
            for (ObjectPtr o = e->nextElement(); !o.isNull(); o = e->nextElement()) {
                if (number(o) != expected++) ++wrong;
            }
        }
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(b->size, 3000);
}

// The writer keeps kWindow consecutive numbers in the vector and in the table, moving the window
// under their monitors; every copy must be one whole window.
TEST(EnumerationConcurrencyTest, ThreadSafeCopiesAreWholeSnapshots) {
    const util::VectorPtr v(new util::Vector());
    const SDFHashtablePtr table(new SDFHashtable());
    for (int i = 0; i < kWindow; ++i) {
        v->addElement(lang::String::valueOf(i));
        table->put(lang::String::valueOf(i), lang::String::valueOf(i));
    }
    std::atomic<int> wrong{0};
    std::atomic<bool> done{false};
    onRuntimeThreads(kThreads, [&](int t) {
        if (t == 0) {
            for (int i = kWindow; i < kWindow + 4000; ++i) {
                {
                    lang::MonitorGuard guard(v);
                    v->addElement(lang::String::valueOf(i));
                    v->removeElementAt(0);
                }
                lang::MonitorGuard guard(table);
                table->put(lang::String::valueOf(i), lang::String::valueOf(i));
                table->remove(lang::String::valueOf(i - kWindow));
            }
            done = true;
            return;
        }
        for (int round = 0; round < 300 || !done; ++round) {
            std::vector<std::int32_t> fromVector, keys, values;
            const ObjectEnumerationPtr ev = ThreadSafeEnumeration::create(v);
            for (ObjectPtr o = ev->nextElement(); !o.isNull(); o = ev->nextElement())
                fromVector.push_back(number(o));
            const ObjectEnumerationPtr ek = ThreadSafeEnumeration::createKeys(table);
            for (ObjectPtr o = ek->nextElement(); !o.isNull(); o = ek->nextElement())
                keys.push_back(number(o));
            const ObjectEnumerationPtr ex = ThreadSafeEnumeration::createValues(table);
            for (ObjectPtr o = ex->nextElement(); !o.isNull(); o = ex->nextElement())
                values.push_back(number(o));
            if (fromVector.size() != kWindow || !consecutive(fromVector, false)) ++wrong;
            if (keys.size() != kWindow || !consecutive(keys, true)) ++wrong;
            if (values.size() != kWindow || !consecutive(values, true)) ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0);
}
