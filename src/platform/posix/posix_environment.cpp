/*
 * Copies the arguments and variables once, so later calls depend on neither list.
 */
#include "platform/posix/posix_environment.h"

#include <string_view>

namespace decktag {

PosixEnvironment::PosixEnvironment(int argc, char** argv, char** variables) {
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail_ += ' ';
    tail_ += argv[i];
  }
  for (char** entry = variables; entry && *entry; ++entry) {
    variables_.emplace_back(*entry);
  }
}

std::string PosixEnvironment::commandTail() const { return tail_; }

std::string PosixEnvironment::variable(const std::string& name) const {
  // Without this, EQ=a would match the entry EQ=a=b and give b.
  if (name.empty() || name.find('=') != std::string::npos) return {};
  for (const std::string& entry : variables_) {
    std::string_view text(entry);
    // The size test keeps text[name.size()] inside the entry, and an entry without '=' never
    // matches.
    if (text.size() > name.size() && text.compare(0, name.size(), name) == 0 &&
        text[name.size()] == '=') {
      return std::string(text.substr(name.size() + 1));
    }
  }
  return {};
}

}  // namespace decktag
