/*
 * Turns engine values into the text of XML property lists. plistOf writes a value tree, escaping
 * its keys and strings, while plistDict and plistDocument take text that is already XML and put it
 * in as it stands.
 */
#include "support/property_list_writer.h"

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Each source character is looked at once, so the ampersand of an entity just added is not
        // escaped again.
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

void writeValue(const engine::Value& value, std::string& out) {
    switch (value.type()) {
    case engine::Value::Type::Bool: out += value.asBool() ? "<true/>" : "<false/>"; break;
    case engine::Value::Type::Int: out += "<integer>" + std::to_string(value.asInt()) + "</integer>"; break;
    case engine::Value::Type::Float:
    // std::to_string gives six decimals: 0.5 becomes 0.500000, 1e-7 becomes 0.000000, and a NaN is
    // written as the text nan.
    case engine::Value::Type::Double: out += "<real>" + std::to_string(value.asDouble()) + "</real>"; break;
    case engine::Value::Type::String: out += "<string>" + escaped(value.asString()) + "</string>"; break;
    case engine::Value::Type::Map:
        out += "<dict>";
        for (const auto& [key, inner] : value.asValueMap()) {
            out += "<key>" + escaped(key) + "</key>";
            writeValue(inner, out);
        }
        out += "</dict>";
        break;
    case engine::Value::Type::Vector:
        out += "<array>";
        for (const engine::Value& inner : value.asValueVector()) writeValue(inner, out);
        out += "</array>";
        break;
    // A value of no type becomes an empty string element, so that inside a dictionary its key
    // still has a value after it.
    case engine::Value::Type::None: out += "<string></string>"; break;
    }
}

}  // namespace

std::string plistDocument(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

std::string plistDict(const std::string& dictBody) {
    return plistDocument("<dict>\n" + dictBody + "</dict>");
}

std::string plistOf(const engine::ValueMap& root) {
    std::string body;
    writeValue(engine::Value(root), body);
    return plistDocument(body);
}
