// Stands in for Android's log library in the phone build's log test: found
// first on the library path as "liblog.so", it keeps each line written
// through __android_log_write with its priority and tag, for the test to read.
// What it says is loggable stands for the phone's setting of the tag's
// priority: STAND_IN_TAG_PRIORITY, or the caller's default when unset.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Record {
    int priority;
    std::string tag;
    std::string text;
};

std::vector<Record>& records() {
    static std::vector<Record> kept;
    return kept;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int __android_log_write(int priority, const char* tag, const char* text) {
    records().push_back({priority, tag ? tag : "", text ? text : ""});
    return 1;
}

__attribute__((visibility("default"))) int __android_log_is_loggable(int priority, const char*, int defaultPriority) {
    const char* set = std::getenv("STAND_IN_TAG_PRIORITY");
    return priority >= (set ? std::atoi(set) : defaultPriority) ? 1 : 0;
}

__attribute__((visibility("default"))) std::size_t footy_log_records() { return records().size(); }
__attribute__((visibility("default"))) int footy_log_priority(std::size_t i) { return records().at(i).priority; }
__attribute__((visibility("default"))) const char* footy_log_tag(std::size_t i) { return records().at(i).tag.c_str(); }
__attribute__((visibility("default"))) const char* footy_log_text(std::size_t i) { return records().at(i).text.c_str(); }
}
