/*
 * Compares the exact JSON text of a diagnostic at each severity, with and without a code, as
 * written by both the single and the list function.
 */
#include "lsp/protocol_diagnostic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace decktag {
namespace {

// The client tells severities apart by the protocol's numbers alone;
// decktag's error number is the code only where there is one.
TEST(ProtocolDiagnosticTest, WritesSeverityByNumberAndCodeWhereThereIsOne) {
  // Whole strings are compared, so member order and spacing count: the members stand here in
  // alphabetical order, although the writer adds range first.
  const struct {
    DiagnosticSeverity severity;
    std::optional<int> code;
    const char* json;
  } cases[] = {
      {DiagnosticSeverity::kError, 75,
       R"({"code":75,"message":"m","range":{"end":{"character":4,"line":0},)"
       R"("start":{"character":0,"line":0}},"severity":1,"source":"decktag"})"},
      {DiagnosticSeverity::kWarning, std::nullopt,
       R"({"message":"m","range":{"end":{"character":4,"line":0},)"
       R"("start":{"character":0,"line":0}},"severity":2,"source":"decktag"})"},
      {DiagnosticSeverity::kInformation, std::nullopt,
       R"({"message":"m","range":{"end":{"character":4,"line":0},)"
       R"("start":{"character":0,"line":0}},"severity":3,"source":"decktag"})"},
      {DiagnosticSeverity::kHint, std::nullopt,
       R"({"message":"m","range":{"end":{"character":4,"line":0},)"
       R"("start":{"character":0,"line":0}},"severity":4,"source":"decktag"})"},
  };
  for (const auto& c : cases) {
    // The range and message stay the same throughout, so a difference between cases comes from
    // severity or code.
    const Diagnostic diagnostic{ClientRange{{0, 0}, {0, 4}}, c.severity, "m",
                                c.code};
    EXPECT_EQ(jsonText(diagnosticJson(diagnostic)), c.json);
    // A list of one must equal the single form in brackets, which holds the moved message to the
    // copied one.
    EXPECT_EQ(jsonText(diagnosticsJson({diagnostic})),
              "[" + std::string(c.json) + "]");
  }
}

}  // namespace
}  // namespace decktag
