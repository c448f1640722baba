#ifndef DECKTAG_PLATFORM_ENVIRONMENT_H_
#define DECKTAG_PLATFORM_ENVIRONMENT_H_

#include <string>

namespace decktag {

class Environment {
 public:
  virtual ~Environment() = default;
  // The text after the program's name: its arguments joined by single
  // spaces.
  virtual std::string commandTail() const = 0;
  // The value of the variable of exactly this name; empty when absent.
  virtual std::string variable(const std::string& name) const = 0;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_ENVIRONMENT_H_
