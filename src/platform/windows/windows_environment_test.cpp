/*
 * Checks how the command line is split and how variables are looked up. The split is tested on
 * lines handed to the constructor; the lookups run against the real environment of the test
 * process, where the test first sets its own variables.
 */
#include "platform/windows/windows_environment.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace decktag {
namespace {

TEST(WindowsEnvironmentTest, CommandTailIsTheRawLineAfterTheProgramName) {
  struct Case {
    const wchar_t* commandLine;
    const char* tail;
  };
  // The tail keeps the blank or tab that ends the name. A closing quote does not end it, so
  // name.exe still belongs to the name in the "odd" case, and an unclosed quote takes the whole
  // line and leaves an empty tail.
  const Case cases[] = {
      {L"decktag", ""},
      {L"decktag DECK.DCK OUT", " DECK.DCK OUT"},
      {L"decktag.exe   deck.dck\tout  ", "   deck.dck\tout  "},
      {L"C:\\Tools\\decktag.exe A B", " A B"},
      {L"\"C:\\Program Files\\decktag.exe\" A B", " A B"},
      {L"\"C:\\odd\"name.exe A", " A"},
      {L"\"unclosed name A", ""},
      {L"decktag \"A B\" C", " \"A B\" C"},
      {L"decktag\tDECK", "\tDECK"},
      {L"decktag D\u00c9CK.DCK",
       " D\xc3\x89"
       "CK.DCK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowsEnvironment(c.commandLine).commandTail(), c.tail)
        << c.tail;
  }
}

TEST(WindowsEnvironmentTest, VariablesAreFoundAsTheSystemNamesThem) {
  // Longer than the 256 characters variable() tries first, so the lookup has to go round a second
  // time.
  const std::wstring longValue(1000, L'v');
  ASSERT_TRUE(::SetEnvironmentVariableW(L"DECKTAG_TEST_Path", L"C:\\A;D:\\B"));
  ASSERT_TRUE(
      ::SetEnvironmentVariableW(L"DECKTAG_TEST_LONG", longValue.c_str()));
  ASSERT_TRUE(::SetEnvironmentVariableW(L"DECKTAG_TEST_EMPTY", L""));
  WindowsEnvironment environment(L"decktag");
  EXPECT_EQ(environment.variable("DECKTAG_TEST_PATH"), "C:\\A;D:\\B");
  EXPECT_EQ(environment.variable("DECKTAG_TEST_Path"), "C:\\A;D:\\B");
  EXPECT_EQ(environment.variable("DECKTAG_TEST_LONG"), std::string(1000, 'v'));
  EXPECT_EQ(environment.variable("DECKTAG_TEST_EMPTY"), "");
  EXPECT_EQ(environment.variable("DECKTAG_TEST_MISSING"), "");
  // A name holding "=" is turned away before the system is asked, as is the empty name below.
  EXPECT_EQ(environment.variable("DECKTAG_TEST_PATH=C"), "");
  EXPECT_EQ(environment.variable(""), "");
}

}  // namespace
}  // namespace decktag
