#ifndef DECKTAG_TESTING_FAKE_ENVIRONMENT_H_
#define DECKTAG_TESTING_FAKE_ENVIRONMENT_H_

#include <map>
#include <new>
#include <string>
#include <utility>

#include "platform/environment.h"

namespace decktag {

// A command tail and environment variables as the test sets them; a
// variable that is not set reads as empty.
class FakeEnvironment : public Environment {
 public:
  explicit FakeEnvironment(std::map<std::string, std::string> variables = {})
      : variables(std::move(variables)) {}

  std::string commandTail() const override { return tail; }
  std::string variable(const std::string& name) const override {
    if (outOfMemory) throw std::bad_alloc();
    auto it = variables.find(name);
    return it == variables.end() ? std::string() : it->second;
  }

  std::string tail;
  std::map<std::string, std::string> variables;
  // Reading a variable finds no memory.
  bool outOfMemory = false;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_ENVIRONMENT_H_
