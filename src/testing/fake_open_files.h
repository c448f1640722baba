#ifndef DECKTAG_TESTING_FAKE_OPEN_FILES_H_
#define DECKTAG_TESTING_FAKE_OPEN_FILES_H_

#include <vector>

#include "support/open_files.h"
#include "support/run_error.h"
#include "testing/transcript.h"

namespace decktag {

// Open files that close as told: `failures` are handed out one per
// closeAll, after them every close succeeds.
class FakeOpenFiles : public OpenFiles {
 public:
  explicit FakeOpenFiles(Transcript& transcript) : transcript_(transcript) {}

  RunError closeAll() override {
    ++closes;
    transcript_.push_back("files closeAll");
    if (failures.empty()) return RunError::none();
    RunError next = failures.front();
    failures.erase(failures.begin());
    return next;
  }

  std::vector<RunError> failures;
  int closes = 0;

 private:
  Transcript& transcript_;
};

}  // namespace decktag

#endif  // DECKTAG_TESTING_FAKE_OPEN_FILES_H_
