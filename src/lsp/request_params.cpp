/*
 * Reads the params and settings of client messages into typed values, looking members up step by
 * step and checking types before use. Missing input ends as nothing, as a default or, for document
 * changes, as an error response. No state is kept between calls.
 */
#include "lsp/request_params.h"

#include <utility>

namespace decktag {

std::optional<std::string> dataFileSetting(const Json& settings) {
  // A string under the flat key wins over the nested section; a value of another type there falls
  // through to the section.
  if (std::optional<std::string> flat =
          stringMember(settings, "decktag.dataFile")) {
    return flat;
  }
  if (const Json* section = objectMember(settings, "decktag")) {
    if (std::optional<std::string> named = stringMember(*section, "dataFile")) {
      return named;
    }
    // Null gives an empty string but a missing member gives nothing, so the caller can tell the
    // two apart.
    if (const Json* value = member(*section, "dataFile");
        value && value->is_null()) {
      return std::string();
    }
  }
  return std::nullopt;
}

std::optional<std::string> deckEncodingSetting(const Json& settings) {
  const Json* value = member(settings, "decktag.deckEncoding");
  // Here presence alone decides: a flat key that holds null or a number still keeps the section
  // from being looked at.
  if (!value) {
    if (const Json* section = objectMember(settings, "decktag")) {
      value = member(*section, "deckEncoding");
    }
  }
  if (!value) return std::nullopt;
  if (value->is_null()) return std::string(kGuessedDeckEncoding);
  if (value->is_string()) return value->get<std::string>();
  // Other types come back as their JSON text, the number 437 as "437", so the caller gets a value
  // to judge rather than nothing.
  return jsonText(*value);
}

PositionEncoding encodingOffered(const Json& params) {
  const Json* offered =
      memberAt(params, {"capabilities", "general", "positionEncodings"});
  if (offered && offered->is_array()) {
    for (const Json& name : *offered) {
      // The client's order of preference is not weighed: ["utf-16", "utf-8"] still gives UTF-8.
      if (name.is_string() && name.get<std::string>() == "utf-8") {
        return PositionEncoding::kUtf8;
      }
    }
  }
  return PositionEncoding::kUtf16;
}

bool offersWatchedFiles(const Json& params) {
  const Json* dynamic =
      memberAt(params, {"capabilities", "workspace", "didChangeWatchedFiles",
                        "dynamicRegistration"});
  // The type is checked first because get<bool> throws on a value of another type; the string
  // "true" counts as not offered.
  return dynamic && dynamic->is_boolean() && dynamic->get<bool>();
}

bool offersRefresh(const Json& params, std::string_view feature) {
  const Json* refresh = memberAt(
      params, {"capabilities", "workspace", feature, "refreshSupport"});
  return refresh && refresh->is_boolean() && refresh->get<bool>();
}

std::optional<std::string> documentUriOf(const Json& params) {
  const Json* document = objectMember(params, "textDocument");
  return document ? stringMember(*document, "uri") : std::nullopt;
}

std::optional<OpenedDocument> openedDocumentOf(const Json& params) {
  const Json* document = objectMember(params, "textDocument");
  if (!document) return std::nullopt;
  std::optional<std::string> uri = stringMember(*document, "uri");
  std::optional<std::string> text = stringMember(*document, "text");
  std::optional<std::int64_t> version = integerMember(*document, "version");
  if (!uri || !text || !version) return std::nullopt;
  return OpenedDocument{std::move(*uri), *version, std::move(*text)};
}

ValueOrError<DocumentChanges, ResponseError> documentChangesOf(
    const Json& params) {
  const Json* document = objectMember(params, "textDocument");
  std::optional<std::int64_t> version =
      document ? integerMember(*document, "version") : std::nullopt;
  const Json* changes = member(params, "contentChanges");
  if (!version || !changes || !changes->is_array()) {
    return invalidParams("params hold no version and contentChanges");
  }
  DocumentChanges read{*version, {}};
  // Changes keep the client's order, since each range refers to the text as the changes before it
  // left it. One bad entry therefore refuses the whole batch.
  for (const Json& change : *changes) {
    std::optional<std::string> text = stringMember(change, "text");
    if (!text) return invalidParams("a change holds no text");
    std::optional<ClientRange> range;
    // A change without a range stands for the whole text in the protocol, so an unreadable range
    // must be an error and not pass as an absent one.
    if (member(change, "range")) {
      range = rangeMember(change, "range");
      if (!range) return invalidParams("a change holds a range that is none");
    }
    read.changes.push_back(ContentChange{range, std::move(*text)});
  }
  return read;
}

}  // namespace decktag
