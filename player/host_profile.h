#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bridge/host.h"
#include "bridge/in_process_host.h"

// The in-process host's answers, keyed by DataWrapperJava method name, and
// the methods it lacks.
struct HostProfile {
    std::map<std::string, bridge::HostValue> answers;
    std::set<std::string> absent;

    bool isAbsent(const std::string& method) const { return absent.contains(method); }
};

// Answers with which every scene plays: level 1, dry, ball drop speed 10, user
// power 100, no arcade, no tutorial, drill variant 0, no kick type imposed,
// shirt styles 1 and 2, three colours a team, two speeds, six horses of which
// the first shows its sign.
HostProfile defaultHostProfile();

// Reads an XML property list (a dictionary of getter name to answer) over
// `profile`. Strict: every key must be a DataWrapperJava getter, given once,
// with a value of its type (<integer>, <real> or <integer> for a float,
// <true/> or <false/>, <string>). Gives the problem ("FILE:LINE: ...") or
// nothing when all went well; on a problem `profile` may be half changed.
std::optional<std::string> readHostProfile(const std::string& path, HostProfile& profile);

// Makes the named methods absent; each must be a DataWrapperJava method.
std::optional<std::string> makeAbsent(const std::vector<std::string>& methods, HostProfile& profile);

// Sets every answer and absence of the profile on the host.
void installProfile(const HostProfile& profile, bridge::InProcessHost& host);

// The host's levelUp: the level answer goes up by one (an absent getLevel stays absent).
void raiseLevel(HostProfile& profile, bridge::InProcessHost& host);
