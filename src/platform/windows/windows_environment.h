#ifndef DECKTAG_PLATFORM_WINDOWS_WINDOWS_ENVIRONMENT_H_
#define DECKTAG_PLATFORM_WINDOWS_WINDOWS_ENVIRONMENT_H_

#include <string>
#include <string_view>

#include "platform/environment.h"

namespace decktag {

// The process's command line and environment. The command tail is the
// raw command line after the program's name, exactly as the program
// was started with it: no quotes are taken away and no blanks between
// the words are changed.
class WindowsEnvironment : public Environment {
 public:
  // The command line of the process itself.
  WindowsEnvironment();
  explicit WindowsEnvironment(std::wstring_view commandLine);

  std::string commandTail() const override;
  // Looked up as the system looks up names, so that a search path
  // spelled "Path", as Windows spells it, is found too.
  std::string variable(const std::string& name) const override;

  // The text after the program's name, which reaches to the first blank
  // or tab outside quotes, as the system's own start-up code reads it.
  static std::wstring_view tailOf(std::wstring_view commandLine);

 private:
  std::string tail_;
};

}  // namespace decktag

#endif  // DECKTAG_PLATFORM_WINDOWS_WINDOWS_ENVIRONMENT_H_
