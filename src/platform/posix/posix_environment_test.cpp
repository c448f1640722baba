/*
 * Builds argument and variable lists in the form a process receives them and checks what
 * PosixEnvironment makes of them, including empty lists and near misses of a name.
 */
#include "platform/posix/posix_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

// The pointers lead into the strings of `texts`, which must stay alive and unchanged while the
// list is used. The closing null ends a variable list; argc bounds an argument list, so it is not
// counted there.
std::vector<char*> list(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

TEST(PosixEnvironmentTest, CommandTailJoinsTheArgumentsBySingleSpaces) {
  struct Case {
    std::vector<std::string> argv;
    std::string tail;
  };
  const std::string longName(200, 'N');
  const Case cases[] = {
      {{"decktag"}, ""},
      {{"decktag", "deck.in"}, "deck.in"},
      {{"decktag", "deck.in", "out"}, "deck.in out"},
      {{"decktag", "a b", "\tc", ""}, "a b \tc "},
      // Not cut at any length.
      {{"decktag", "deck.in", longName}, "deck.in " + longName},
  };
  // Taken by value because list() needs strings it can modify, and `cases` is const.
  for (Case c : cases) {
    std::vector<char*> argv = list(c.argv);
    PosixEnvironment environment(static_cast<int>(c.argv.size()), argv.data(),
                                 nullptr);
    EXPECT_EQ(environment.commandTail(), c.tail);
  }
  PosixEnvironment noArguments(0, nullptr, nullptr);
  EXPECT_EQ(noArguments.commandTail(), "");
}

TEST(PosixEnvironmentTest, VariableIsTheFirstEntryOfExactlyThatName) {
  std::vector<std::string> variables = {
      "PATHS=/wrong", "Path=/wrong", "PATH=/first:/bin", "PATH=/second",
      "EMPTY=",       "EQ=a=b",      "NOVALUE",
  };
  std::vector<char*> environ = list(variables);
  PosixEnvironment environment(0, nullptr, environ.data());
  variables.clear();  // the environment keeps its own copy

  struct Case {
    const char* name;
    const char* value;
  };
  // PAT fails against PATH=/first:/bin because the character after three letters is H, not '='.
  // EMPTY and NOVALUE both give "", so a caller cannot tell an empty value from a missing one.
  const Case cases[] = {
      {"PATH", "/first:/bin"},
      {"EMPTY", ""},
      {"EQ", "a=b"},
      {"PAT", ""},
      {"path", ""},
      {"NOVALUE", ""},
      {"", ""},
      {"EQ=a", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(environment.variable(c.name), c.value) << c.name;
  }
}

}  // namespace
}  // namespace decktag
