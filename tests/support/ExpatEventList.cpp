#include "support/ExpatEventList.h"

#include <expat.h>

#include <memory>

namespace velmo::test {

namespace {

// Between namespace name and local name in expat's names; no name or namespace holds a line feed
// once attribute values are normalised.
constexpr char kSeparator = '\n';

struct State {
    XmlEventLines result;
    std::string text;
    bool namespaces = false;

    std::string name(const char* expatName) const {
        const std::string full(expatName);
        if (!namespaces) return full;
        const std::size_t cut = full.find(kSeparator);
        if (cut == std::string::npos) return full;
        return qualifiedEventName(full.substr(0, cut), full.substr(cut + 1));
    }

    void flushText() {
        if (!text.empty()) result.lines.push_back("TEXT " + escapeEventText(text));
        text.clear();
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<State*>(data);
    state->flushText();
    std::string line = "START " + state->name(name);
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        line += " " + state->name(attributes[i]) + "='" + escapeEventText(attributes[i + 1]) + "'";
    }
    state->result.lines.push_back(line);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto* state = static_cast<State*>(data);
    state->flushText();
    state->result.lines.push_back("END " + state->name(name));
}

void XMLCALL onText(void* data, const XML_Char* s, int length) {
    static_cast<State*>(data)->text.append(s, static_cast<std::size_t>(length));
}

}  // namespace

XmlEventLines ExpatEventList::read(const std::string& bytes, bool namespaces) {
    State state;
    state.namespaces = namespaces;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(
        namespaces ? XML_ParserCreateNS(nullptr, kSeparator) : XML_ParserCreate(nullptr), XML_ParserFree);
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_ERROR) {
        state.result.failed = true;
        state.result.error = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at " +
                             std::to_string(XML_GetCurrentLineNumber(parser.get())) + ":" +
                             std::to_string(XML_GetCurrentColumnNumber(parser.get()));
    }
    state.flushText();
    return state.result;
}

}  // namespace velmo::test
