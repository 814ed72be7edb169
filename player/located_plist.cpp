/*
 * Reads a property list, XML or binary, into a tree of PlistNode, keeping the line of each key and
 * value when the source is XML. XmlReader lets pugixml parse the text and then walks the elements,
 * with readNode and readDict calling each other for nested values. The first thing wrong ends the
 * walk: a Stop is handed up through the calls and becomes a line, a column and a message in place
 * of a tree. A binary file is read by the engine and converted by fromValue, with 0 for its lines.
 */
#include "player/located_plist.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <string_view>

#include <pugixml.hpp>

#include "engine/file_utils.h"
#include "engine/value.h"
#include "player/number_text.h"

// Looks through the entries in order and gives null when there is no such key, which is also the
// answer for a node without entries, such as a string. The pointer is into `entries` and lasts
// only until that vector changes.
const PlistEntry* PlistNode::find(const std::string& key) const {
    for (const PlistEntry& entry : entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// The article is part of the text because callers put it straight after "is" or "holds" in a
// sentence.
const char* describeKind(PlistNode::Kind kind) {
    switch (kind) {
    case PlistNode::Kind::Dict: return "a dictionary";
    case PlistNode::Kind::Array: return "an array";
    case PlistNode::Kind::String: return "a string";
    case PlistNode::Kind::Integer: return "an integer";
    case PlistNode::Kind::Real: return "a real";
    case PlistNode::Kind::Bool: return "a boolean";
    case PlistNode::Kind::Date: return "a date";
    case PlistNode::Kind::Data: return "data";
    }
    return "a value";
}

namespace {

// Deeper than any level file; a file claiming more is refused rather than recursed into.
constexpr int MaxDepth = 256;

// Where and why reading stopped. The offset counts bytes in the text; stopAt turns it into a line
// and column, so that work is done once, for the one problem reported.
struct Stop {
    std::ptrdiff_t offset;
    std::string problem;
};

// Keeps a reference to the text, which must outlive the reader, because lines are counted in it
// long after pugixml has parsed it.
class XmlReader {
public:
    explicit XmlReader(const std::string& text) : text_(text) {}

    LocatedPlist read() {
        LocatedPlist result;
        pugi::xml_document document;
        // With its default options pugixml drops comments and text that is only white space, so
        // the walks below meet neither between elements.
        const pugi::xml_parse_result parsed = document.load_buffer(text_.data(), text_.size());
        if (!parsed) return stopAt({parsed.offset, std::string("the XML is broken: ") + parsed.description()});
        const pugi::xml_node plist = document.document_element();
        if (std::string_view(plist.name()) != "plist") return stopAt(at(plist, "the root element is not <plist>"));
        const pugi::xml_node top = plist.first_child();
        // An empty <plist> is reported at the <plist> itself, and one with several values at the
        // second of them.
        if (!top || top.next_sibling()) return stopAt(at(top ? top.next_sibling() : plist, "<plist> must hold one value"));
        PlistNode root;
        if (auto stop = readNode(top, 0, root)) return stopAt(*stop);
        result.root = std::move(root);
        return result;
    }

private:
    int lineOf(std::ptrdiff_t offset) const {
        const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
        return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
    }

    // An element's place is its '<'; pugixml gives the name after it.
    static std::ptrdiff_t placeOf(const pugi::xml_node& node) {
        const std::ptrdiff_t offset = node.offset_debug();
        return node.type() == pugi::node_element && offset > 0 ? offset - 1 : offset;
    }

    Stop at(const pugi::xml_node& node, std::string problem) const { return {placeOf(node), std::move(problem)}; }

    LocatedPlist stopAt(const Stop& stop) const {
        LocatedPlist result;
        const auto offset = std::clamp<std::ptrdiff_t>(stop.offset, 0, static_cast<std::ptrdiff_t>(text_.size()));
        const auto lineStart = text_.rfind('\n', offset > 0 ? static_cast<std::size_t>(offset - 1) : 0);
        result.line = lineOf(offset);
        result.column = static_cast<int>(offset - (lineStart == std::string::npos || offset == 0
                                                       ? 0
                                                       : static_cast<std::ptrdiff_t>(lineStart) + 1)) + 1;
        result.problem = stop.problem;
        return result;
    }

    // Text only: no elements inside a string, number or key.
    std::optional<Stop> textOf(const pugi::xml_node& node, std::string& text) const {
        // CDATA counts as text. An element with no children passes and gives an empty string.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) {
                return at(child, std::string("<") + node.name() + "> holds <" + child.name() + ">; it holds text only");
            }
        }
        text = node.text().get();
        return std::nullopt;
    }

    // Fills `out` from one element and gives nothing on success. After a Stop, `out` may be half
    // filled; read then drops the whole tree.
    std::optional<Stop> readNode(const pugi::xml_node& node, int depth, PlistNode& out) const {
        // The top value has depth 0 and each dictionary or array adds 1, so depth 256 is still
        // read and 257 is refused.
        if (depth > MaxDepth) return at(node, "nested too deep");
        out.line = lineOf(placeOf(node));
        const std::string_view name = node.name();
        if (name == "dict") return readDict(node, depth, out);
        if (name == "array") {
            out.kind = PlistNode::Kind::Array;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) return at(child, "text in an <array> outside its values");
                // The item is added first and filled in place. The reference stays valid because
                // the nested call adds to the item's own vectors, not to this one.
                out.items.emplace_back();
                if (auto stop = readNode(child, depth + 1, out.items.back())) return stop;
            }
            return std::nullopt;
        }
        if (name == "true" || name == "false") {
            if (node.first_child()) return at(node, "<" + std::string(name) + "/> holds nothing");
            out.kind = PlistNode::Kind::Bool;
            out.truth = name == "true";
            return std::nullopt;
        }
        static const std::map<std::string_view, PlistNode::Kind> texts = {
            {"string", PlistNode::Kind::String}, {"integer", PlistNode::Kind::Integer}, {"real", PlistNode::Kind::Real},
            {"date", PlistNode::Kind::Date}, {"data", PlistNode::Kind::Data}};
        const auto kind = texts.find(name);
        if (kind == texts.end()) {
            if (name == "key") return at(node, "a <key> where a value belongs");
            return at(node, "<" + std::string(name) + "> is not a property-list value");
        }
        out.kind = kind->second;
        if (auto stop = textOf(node, out.text)) return stop;
        // Checked here so that code using the tree can parse an Integer's text again and rely on
        // success. A number beyond 64 bits is refused as well.
        if (out.kind == PlistNode::Kind::Integer && !parseWholeNumber(out.text, INT64_MIN, INT64_MAX)) {
            return at(node, "<integer>" + out.text + "</integer> is not a whole number");
        }
        if (out.kind == PlistNode::Kind::Real && !parseDecimal(out.text)) {
            return at(node, "<real>" + out.text + "</real> is not a number");
        }
        return std::nullopt;
    }

    // Takes the children in pairs, a <key> and then its value. The entry's line is that of the
    // key, while the value keeps its own, which may be further down.
    std::optional<Stop> readDict(const pugi::xml_node& node, int depth, PlistNode& out) const {
        out.kind = PlistNode::Kind::Dict;
        for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
            if (key.type() != pugi::node_element) return at(key, "text in a <dict> outside its keys and values");
            if (std::string_view(key.name()) != "key") {
                return at(key, std::string("<") + key.name() + "> where a <key> belongs");
            }
            PlistEntry entry;
            entry.line = lineOf(placeOf(key));
            if (auto stop = textOf(key, entry.key)) return stop;
            // An entry joins `out` only after its value has been read, so this finds earlier keys
            // and never the current one.
            if (const PlistEntry* earlier = out.find(entry.key)) {
                return at(key, "the key \"" + entry.key + "\" is given twice (first on line " +
                                   std::to_string(earlier->line) + ")");
            }
            const pugi::xml_node value = key.next_sibling();
            if (!value || value.type() != pugi::node_element || std::string_view(value.name()) == "key") {
                // When another element stands where the value should be, such as a second <key>,
                // the problem is placed there; at the end of the dictionary or before loose text
                // it is placed at the key.
                return at(value && value.type() == pugi::node_element ? value : key,
                          "the key \"" + entry.key + "\" has no value");
            }
            if (auto stop = readNode(value, depth + 1, entry.value)) return stop;
            out.entries.push_back(std::move(entry));
            // Moves on to the value, so that the loop's own step lands on the next key. Without
            // this the value would be taken for a key and refused.
            key = value;
        }
        return std::nullopt;
    }

    const std::string& text_;
};

PlistNode fromValue(const engine::Value& value) {
    PlistNode node;
    switch (value.type()) {
    case engine::Value::Type::Map:
        node.kind = PlistNode::Kind::Dict;
        for (const auto& [key, inner] : value.asValueMap()) node.entries.push_back({key, 0, fromValue(inner)});
        std::sort(node.entries.begin(), node.entries.end(),
                  [](const PlistEntry& a, const PlistEntry& b) { return a.key < b.key; });
        break;
    case engine::Value::Type::Vector:
        node.kind = PlistNode::Kind::Array;
        for (const engine::Value& item : value.asValueVector()) node.items.push_back(fromValue(item));
        break;
    case engine::Value::Type::Bool:
        node.kind = PlistNode::Kind::Bool;
        node.truth = value.asBool();
        break;
    case engine::Value::Type::Int:
        node.kind = PlistNode::Kind::Integer;
        node.text = std::to_string(value.asInt());
        break;
    case engine::Value::Type::Float:
    case engine::Value::Type::Double:
        node.kind = PlistNode::Kind::Real;
        node.text = value.asString();
        break;
    case engine::Value::Type::String:
    // A value of type None becomes a node with the default kind, as a string does.
    case engine::Value::Type::None:
        node.text = value.asString();
        break;
    }
    return node;
}

}  // namespace

LocatedPlist readLocatedPlist(const std::string& path, const std::string& bytes) {
    // The first bytes decide the format; whatever does not start with "bplist", even an empty
    // file, goes to the XML reader.
    if (!bytes.starts_with("bplist")) return XmlReader(bytes).read();
    LocatedPlist result;
    engine::ReadStatus status = engine::ReadStatus::Ok;
    // The engine reads the file again from `path`, so `bytes` serves only to recognise the format
    // here. The status has to be asked for, since an empty map alone could also be a valid empty
    // dictionary.
    const engine::ValueMap root = engine::FileUtils::shared().getValueMapFromFile(path, &status);
    if (status != engine::ReadStatus::Ok) {
        result.problem = "the binary property list is broken, or its root is not a dictionary";
        return result;
    }
    result.root = fromValue(engine::Value(root));
    return result;
}
