// A whole small run with standard output redirected: the plain stream
// of status lines, warnings and the internal-error block must be the
// hand-written one byte for byte, and the output deck must agree with
// what the screen reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck_files.h"
#include "golden_files.h"
#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {
namespace {

const std::string kProgram = DECKTAG_PROGRAM;
using golden::readGolden;
using golden::split;

TEST(PlainScreenTest, RunShowsTheHandWrittenStream) {
  ScratchDirectory dir;
  dir.write("VELTRA.FND", dataFileOf(split(readGolden("names.txt"), "\n")));
  dir.write("SCREEN.DCK", readGolden("SCREEN.DCK"));
  ProgramResult run =
      runProgram(kProgram, {"SCREEN.DCK", "SCREEN"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, readGolden("SCREEN.TXT"));
  EXPECT_EQ(run.err, "");

  // The four lines the screen reported are the ones written untagged.
  EXPECT_EQ(dir.read("SCREEN.QEL"),
            taggedRecordOf("TITLE     PLAIN STREAM RUN", "TITLE", "022") +
                taggedRecordOf("DA        1.0", "DA_1", "010") +
                recordOf("ORIFICE   0.5") + recordOf("PIPE      12 IN") +
                recordOf("BRDG      RIGHT  3.5") +
                taggedRecordOf("$ NOTES", "$", "001") +
                taggedRecordOf("HYDROLOGY", "METHOD-PUMP", "017") +
                recordOf("ORIFICE   0.7"));
}

}  // namespace
}  // namespace decktag::blackbox
