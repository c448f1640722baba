/*
 * Tells parsed client messages apart, builds the messages the server sends, and parses and writes
 * JSON text without throwing on malformed input. Lookups rest on `member`, which gives null where
 * nlohmann's own access could throw. The typed readers built on it therefore treat a missing
 * member and one of the wrong type alike. Text that fails to parse gets a second try with its bad
 * bytes replaced.
 */
#include "lsp/json_rpc.h"

#include <string>
#include <utility>

#include "lsp/position_encoding.h"

namespace decktag {

namespace {

// The library counts unsigned numbers as integers too, so 7 and -7 are ids, while 1.5, true and
// null are not.
bool isId(const Json& id) { return id.is_string() || id.is_number_integer(); }

// `kind` keeps its default, kInvalid. An unusable id becomes null, so callers may pass nullptr.
IncomingMessage invalid(Json id, std::string problem) {
  IncomingMessage message;
  message.id = isId(id) ? std::move(id) : Json();
  message.problem = std::move(problem);
  return message;
}

}  // namespace

IncomingMessage IncomingMessage::of(Json&& message) {
  if (message.is_array()) {
    return invalid(nullptr, "batches are no part of the protocol");
  }
  if (!message.is_object()) return invalid(nullptr, "a message is an object");
  Json* id = member(message, "id");
  // The id is taken out before the other checks so that a later refusal can still carry it. `id`
  // goes on telling whether the member was there, `idValue` whether it was usable.
  Json idValue = id && isId(*id) ? std::move(*id) : Json();
  if (stringMember(message, "jsonrpc") != "2.0") {
    return invalid(std::move(idValue), "\"jsonrpc\" must be \"2.0\"");
  }
  // Reached by an id such as 1.5 or null. A message with no id at all passes, as it may be a
  // notification.
  if (id && idValue.is_null()) {
    return invalid(nullptr, "an id is a string or a whole number");
  }
  const Json* method = member(message, "method");
  if (!method) {
    // A "result" of null counts as well, because `member` then points at a null value and is not
    // itself null. What the response holds is not kept, just its id.
    if (id && (member(message, "result") || member(message, "error"))) {
      IncomingMessage response;
      response.kind = Kind::kResponse;
      response.id = std::move(idValue);
      return response;
    }
    return invalid(std::move(idValue), "a request names its \"method\"");
  }
  if (!method->is_string()) {
    return invalid(std::move(idValue), "\"method\" is a string");
  }
  Json* params = member(message, "params");
  // Some clients send null for a request without params.
  if (params && params->is_null()) params = nullptr;
  if (params && !params->is_object() && !params->is_array()) {
    return invalid(std::move(idValue), "\"params\" is an object or an array");
  }
  IncomingMessage incoming;
  // An id that is present has been found valid by now, so its presence alone tells a request from
  // a notification.
  incoming.kind = id ? Kind::kRequest : Kind::kNotification;
  incoming.id = std::move(idValue);
  incoming.method = method->get<std::string>();
  if (params) incoming.params = std::move(*params);
  return incoming;
}

Json responseMessage(const Json& id, Json result) {
  // The library makes an object of a braced list whose entries are all pairs beginning with a
  // string.
  return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Json errorMessage(const Json& id, int code, std::string_view message) {
  return Json{{"jsonrpc", "2.0"},
              {"id", id},
              {"error", {{"code", code}, {"message", message}}}};
}

Json notificationMessage(std::string_view method, Json params) {
  Json message = Json::object();
  message["jsonrpc"] = "2.0";
  message["method"] = method;
  message["params"] = std::move(params);
  return message;
}

Json requestMessage(const Json& id, std::string_view method, Json params) {
  return Json{{"jsonrpc", "2.0"},
              {"id", id},
              {"method", method},
              {"params", std::move(params)}};
}

std::optional<Json> parseJson(std::string_view text) {
  // With exceptions off, a failed parse comes back as a discarded value.
  Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    // A client that sends a deck's bytes as they are, not as UTF-8,
    // would otherwise lose every answer about the deck.
    const std::string replaced = withBadBytesReplaced(text);
    // U+FFFD takes three bytes in UTF-8 and stands for one bad byte, so an equal size means
    // nothing was replaced and a second parse would fail the same way.
    if (replaced.size() == text.size()) return std::nullopt;
    value = Json::parse(replaced, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
  }
  return value;
}

std::string jsonText(const Json& value) {
  // -1 keeps the text on one line, and `false` leaves characters beyond ASCII unescaped. The
  // replace handler matters most: the default one throws on a string that is not UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const Json* member(const Json& value, std::string_view name) {
  if (!value.is_object()) return nullptr;
  auto found = value.find(name);
  return found == value.end() ? nullptr : &*found;
}

// The writable form lets IncomingMessage::of move the id and params out of the message.
Json* member(Json& value, std::string_view name) {
  if (!value.is_object()) return nullptr;
  auto found = value.find(name);
  return found == value.end() ? nullptr : &*found;
}

std::optional<std::string> stringMember(const Json& value,
                                        std::string_view name) {
  const Json* found = member(value, name);
  if (!found || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<std::uint64_t> countMember(const Json& value,
                                         std::string_view name) {
  const Json* found = member(value, name);
  if (!found) return std::nullopt;
  if (found->is_number_unsigned()) return found->get<std::uint64_t>();
  // The parser stores 5 as unsigned, but a value built in code from an int is signed, so both
  // forms are read. -1 and 5.0 give nothing.
  if (found->is_number_integer() && found->get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(found->get<std::int64_t>());
  }
  return std::nullopt;
}

std::optional<std::int64_t> integerMember(const Json& value,
                                          std::string_view name) {
  const Json* found = member(value, name);
  if (!found || !found->is_number_integer()) return std::nullopt;
  // Converting a larger unsigned value would change it: 9223372036854775808 does not fit and gives
  // nothing.
  if (found->is_number_unsigned() &&
      found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    return std::nullopt;
  }
  return found->get<std::int64_t>();
}

const Json* objectMember(const Json& value, std::string_view name) {
  const Json* found = member(value, name);
  return found && found->is_object() ? found : nullptr;
}

const Json* memberAt(const Json& value,
                     std::initializer_list<std::string_view> path) {
  const Json* at = &value;
  for (std::string_view name : path) {
    // A step into something that is no object gives null too, so the path may run into a string or
    // an array. An empty path gives `value` itself.
    at = member(*at, name);
    if (!at) return nullptr;
  }
  return at;
}

}  // namespace decktag
