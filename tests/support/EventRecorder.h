#pragma once
// The recording half of the test listeners: the events in order, and a throw answered to the
// events of chosen kinds after they are recorded.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/ThrowOnRequest.h"
#include "support/WaitFor.h"

namespace velmo::test {

// Record has an int32 member kind.
template <class Record>
class EventRecorder {
public:
    // Records the event, then throws what was asked for its kind, with the message.
    void record(const Record& r, const std::string& refusal) {
        Throw what;
        {
            std::lock_guard<std::mutex> locked(mutex_);
            events_.push_back(r);
            const auto found = throwOn_.find(r.kind);
            what = found == throwOn_.end() ? Throw::Nothing : found->second;
        }
        throwAsRequested(what, refusal);
    }

    // Every later event of the kind is recorded and then answered with the throw.
    void throwOn(std::int32_t kind, Throw what) {
        std::lock_guard<std::mutex> locked(mutex_);
        throwOn_[kind] = what;
    }

    std::vector<Record> events() const {
        std::lock_guard<std::mutex> locked(mutex_);
        return events_;
    }

    std::vector<std::int32_t> kinds() const {
        std::vector<std::int32_t> out;
        for (const Record& e : events()) out.push_back(e.kind);
        return out;
    }

    // Waits, bounded, until n events are in.
    bool waitForEvents(std::size_t n) const {
        return waitFor([&] { return events().size() >= n; });
    }

private:
    mutable std::mutex mutex_;
    std::vector<Record> events_;
    std::map<std::int32_t, Throw> throwOn_;
};

}  // namespace velmo::test
