// The process-wide field of horses. Each case runs in a fresh run of the test
// program (the death tests' re-executing style), so the roster starts empty as
// it does when the module is loaded, whatever ran before in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "bridge/host.h"
#include "bridge/in_process_host.h"
#include "engine/ref.h"
#include "sidegames/horse_roster.h"

namespace {

// Broken checks are counted in the child process. Each case passes the count to std::exit, so
// status 0 means that every check held.
int failures = 0;

// Reports a broken condition on stderr and goes on. A gtest expectation that failed inside the
// child would not reach the parent test, which sees only the exit status.
void check(bool held, const char* what) {
    if (held) return;
    std::fprintf(stderr, "roster check failed: %s\n", what);
    ++failures;
}

std::size_t countCalls(const bridge::InProcessHost& host, const std::string& method) {
    std::size_t n = 0;
    for (const bridge::HostCall& call : host.calls()) n += call.method == method ? 1 : 0;
    return n;
}

void fieldIsReadOnceAndKept() {
    bridge::InProcessHost host;
    bridge::setCurrentHost(&host);
    // Split at the semicolons, the text holds Ace, a nameless entry and Bolt. The nameless one
    // makes no horse but still uses up number 2, so Bolt is number 3.
    host.setAnswer("getHorses", std::string("Ace__3__1__1,2,3;;Bolt__1__0__4,5,6;"));
    const std::vector<Horse*> first = HorseRoster::getHorses();
    check(first.size() == 2, "the nameless entries are no horses");
    // check() does not stop the case, so this guard keeps a short list from being indexed past its
    // end.
    if (first.size() == 2) {
        check(first[0]->name == "Ace" && first[0]->stars == 3 && first[0]->highlighted, "Ace as the host gave it");
        check(first[0]->colour == engine::Color3B(1, 2, 3), "Ace's colour");
        check(first[1]->name == "Bolt" && first[1]->stars == 1 && !first[1]->highlighted, "Bolt as the host gave it");
        check(first[0]->number == 1 && first[1]->number == 3, "numbers count the host's entries");
        check(first[0]->condition == 100, "the host's horses are in full condition");
    }
    // Draining drops whatever only the pool held, so the next read shows that the roster itself
    // keeps the horses.
    engine::AutoreleasePool::shared().drain();
    host.setAnswer("getHorses", std::string("Other__5__0__9,9,9"));
    check(HorseRoster::getHorses() == first, "the same horses, alive past the pool's drain");
    check(countCalls(host, "getHorses") == 1, "the host asked once");

    // Forgets the getHorses call, so that the count below covers the race report alone.
    host.clearCalls();
    // Reversed from the host's order, to show that the report follows the list it is given.
    std::vector<Horse*> order = {first[1], first[0]};
    HorseRoster::finishRaceHorses(order);
    check(host.calls().size() == 1, "one report");
    check(host.calls().front().arguments.front() == bridge::HostValue(std::string("Bolt__1__4,5,6;Ace__3__1,2,3;")),
          "the result text in the order given");
    // The host is a local object, so the global pointer must let go of it before the function
    // ends.
    bridge::setCurrentHost(nullptr);
}

void anEmptyFieldIsAskedForOnce() {
    bridge::InProcessHost host;
    bridge::setCurrentHost(&host);
    host.setAbsent("getHorses");
    check(HorseRoster::getHorses().empty(), "a missing method gives no horses");
    // An answer that comes after the first read must change nothing: an empty field counts as read
    // too.
    host.setAnswer("getHorses", std::string("Late__2__0__1,1,1"));
    check(HorseRoster::getHorses().empty(), "the field stays as first read");
    check(countCalls(host, "getHorses") == 1, "the host asked once");
    bridge::setCurrentHost(nullptr);
}

TEST(HorseRoster, ReadsTheHostsFieldOnceAndKeepsTheSameHorses) {
    // The threadsafe style runs the test program again for the child, so the roster's process-wide
    // state starts out unset.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fieldIsReadOnceAndKept();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(HorseRoster, AnEmptyOrMissingFieldIsAskedForOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            anEmptyFieldIsAskedForOnce();
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
