#ifndef DECKTAG_LSP_MESSAGE_LIMITS_H_
#define DECKTAG_LSP_MESSAGE_LIMITS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace decktag {

// What one message may cost the server, told by a single pass over its
// text before any tree is built from it: a file the user opens can put
// anything in front of the server, and a message nested deeper than any
// protocol message or one of millions of small values would otherwise
// take the stack or the memory of the whole editor session with it.
namespace message_limits {

// No protocol message nests more than a dozen arrays and objects.
inline constexpr std::size_t kMaxDepth = 256;
// What a parsed value costs at most besides its text: the value itself,
// its place in an array or an object and the key beside it.
inline constexpr std::size_t kBytesPerValue = 80;
// The tree of one message, text and values: a 100,000-card deck opened
// is one string of some 10 MB and a handful of values.
inline constexpr std::size_t kBudget = std::size_t{256} << 20;

// Why the message's text is beyond the limits, or nothing when it is
// within them. Text that is no JSON is left to the parser to refuse.
std::optional<std::string> refusal(std::string_view text);

}  // namespace message_limits

}  // namespace decktag

#endif  // DECKTAG_LSP_MESSAGE_LIMITS_H_
