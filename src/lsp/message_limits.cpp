#include "lsp/message_limits.h"

#include <algorithm>

namespace decktag::message_limits {

namespace {

// The deepest nesting of arrays and objects and the number of values,
// counting the text outside strings only.
struct Shape {
  std::size_t depth = 0;
  std::size_t values = 1;
};

Shape shapeOf(std::string_view text) {
  Shape shape;
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        ++depth;
        if (depth > shape.depth) shape.depth = depth;
        ++shape.values;
        break;
      case ']':
      case '}':
        if (depth > 0) --depth;
        break;
      case ',':
      case ':':
        ++shape.values;
        break;
      default:
        break;
    }
  }
  return shape;
}

}  // namespace

std::optional<std::string> refusal(std::string_view text) {
  const Shape shape = shapeOf(text);
  if (shape.depth > kMaxDepth) {
    return "the message nests arrays and objects deeper than " +
           std::to_string(kMaxDepth);
  }
  // The count is held below the budget before it is multiplied.
  const std::size_t room = kBudget - std::min(text.size(), kBudget);
  if (text.size() >= kBudget || shape.values > room / kBytesPerValue) {
    return "the values of the message would take more than " +
           std::to_string(kBudget >> 20) + " MiB";
  }
  return std::nullopt;
}

}  // namespace decktag::message_limits
