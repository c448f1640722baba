#ifndef DECKTAG_PLATFORM_POSIX_POSIX_ENVIRONMENT_H_
#define DECKTAG_PLATFORM_POSIX_POSIX_ENVIRONMENT_H_

#include <string>
#include <vector>

#include "platform/environment.h"

namespace decktag {

// The process's own arguments and environment. The arguments arrive as
// a list; joined by single spaces they give the same words a command
// tail would. The tail is not cut to any length: cutting could turn the
// last name into the name of another file.
class PosixEnvironment : public Environment {
 public:
  // `variables` is a list of "NAME=value" entries ended by a null
  // pointer, the process's `environ` in the program. Both lists are
  // copied.
  PosixEnvironment(int argc, char** argv, char** variables);

  std::string commandTail() const override;
  std::string variable(const std::string& name) const override;

 private:
  std::string tail_;
  std::vector<std::string> variables_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_POSIX_POSIX_ENVIRONMENT_H_
