#ifndef DECKTAG_LSP_JSON_RPC_H_
#define DECKTAG_LSP_JSON_RPC_H_

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace decktag {

using Json = nlohmann::json;

// The error codes of JSON-RPC 2.0 and those the Language Server
// Protocol adds.
namespace rpc_error {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;
}  // namespace rpc_error

// A message from the client, as JSON-RPC 2.0 tells its kinds apart.
// Its members start empty and null, which the JSON library makes without
// allocating, so making one throws nothing that the analysis can see.
struct IncomingMessage {  // NOLINT(bugprone-exception-escape)
  enum class Kind { kRequest, kNotification, kResponse, kInvalid };
  Kind kind = Kind::kInvalid;
  // The request's id; null for anything else, and for an invalid
  // message whose id could not be read.
  Json id;
  std::string method;
  // An object, an array, or null when the message has none.
  Json params;
  // Why an invalid message is one.
  std::string problem;

  // Reads a parsed message, taking its id and params out of it rather
  // than copying them; never fails, an invalid one says why.
  static IncomingMessage of(Json&& message);
};

// The messages the server sends.
Json responseMessage(const Json& id, Json result);
Json errorMessage(const Json& id, int code, std::string_view message);
Json notificationMessage(std::string_view method, Json params);
Json requestMessage(const Json& id, std::string_view method, Json params);

// Parses a message's content without throwing: nothing for text that
// is no JSON. In text that is not UTF-8, each byte that begins no
// well-formed sequence is taken as the replacement character U+FFFD.
std::optional<Json> parseJson(std::string_view text);
// The JSON text of a value: strings that are not UTF-8 (card names of a
// data file, say) have their bad bytes replaced, so this never fails.
std::string jsonText(const Json& value);

// Looks into a value without throwing: the member `name` of an object,
// or null when the value is no object or lacks the member.
const Json* member(const Json& value, std::string_view name);
Json* member(Json& value, std::string_view name);
// The member as a string, a whole number from 0 up, or an object.
std::optional<std::string> stringMember(const Json& value,
                                        std::string_view name);
std::optional<std::uint64_t> countMember(const Json& value,
                                         std::string_view name);
std::optional<std::int64_t> integerMember(const Json& value,
                                          std::string_view name);
const Json* objectMember(const Json& value, std::string_view name);
// The member at the end of a path of names, each one a member of the
// object before it; null when any of them is missing.
const Json* memberAt(const Json& value,
                     std::initializer_list<std::string_view> path);

}  // namespace decktag

#endif  // DECKTAG_LSP_JSON_RPC_H_
