/*
 * Turns one host call into a single line of JSON and puts it on a stream. formatHostCall builds
 * the line from left to right, sending the method name and text values through jsonText and float
 * values through jsonFloat, so a line break inside a text cannot split a record. HostLog adds the
 * break and flushes; it holds only a reference to the stream, which must outlive it.
 */
#include "player/host_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "bridge/utf16_text.h"

namespace {

// The type tests are exact, so a bool is not taken for an int. The last branch gets every other
// alternative, which must therefore convert to std::string_view.
void appendValue(std::string& line, const bridge::HostValue& value) {
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, int>) {
                line += std::to_string(held);
            } else if constexpr (std::is_same_v<T, float>) {
                line += jsonFloat(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                line += held ? "true" : "false";
            } else {
                line += jsonText(held);
            }
        },
        value);
}

}  // namespace

std::string jsonText(std::string_view text) {
    // The round trip through UTF-16 leaves well-formed UTF-8, malformed bytes replaced.
    std::size_t replaced = 0;
    const std::string wellFormed = bridge::utf16ToUtf8(bridge::utf8ToUtf16(text, replaced), replaced);
    std::string out = "\"";
    for (const char c : wellFormed) {
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string jsonFloat(float value) {
    if (!std::isfinite(value)) return "null";
    char digits[32];
    // to_chars writes no terminator, so the string must be cut at result.ptr.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string formatHostCall(const bridge::HostCall& call, bool absent, std::uint64_t frame, double seconds) {
    char clock[64];
    std::snprintf(clock, sizeof clock, "{\"frame\":%llu,\"time\":%.3f,\"call\":",
                  static_cast<unsigned long long>(frame), seconds);
    std::string line = clock;
    line += jsonText(call.method);
    line += ",\"args\":[";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i > 0) line += ',';
        appendValue(line, call.arguments[i]);
    }
    line += ']';
    if (call.result) {
        line += ",\"result\":";
        appendValue(line, *call.result);
    }
    if (absent) line += ",\"absent\":true";
    if (call.ignored) line += ",\"ignored\":true";
    line += '}';
    return line;
}

void HostLog::write(const bridge::HostCall& call, bool absent, std::uint64_t frame, double seconds) {
    out_ << formatHostCall(call, absent, frame, seconds) << '\n';
    out_.flush();
}
