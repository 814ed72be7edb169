#pragma once

#include <string>

#include "engine/value.h"

// The tests' one writer of XML property lists.

// A document around `body` (one element, e.g. "<dict>...</dict>"): the XML
// declaration and doctype on lines 1 and 2, <plist> on line 3, the body from
// line 4, then the end.
std::string plistDocument(const std::string& body);
// A document of one dictionary whose inside is `dictBody`
// ("<key>getLevel</key><integer>2</integer>\n"...): <dict> on line 4, the
// inside from line 5.
std::string plistDict(const std::string& dictBody);
// A document of `root`, each value in its own element (reals in decimal).
std::string plistOf(const engine::ValueMap& root);
