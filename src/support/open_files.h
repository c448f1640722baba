#ifndef DECKTAG_SUPPORT_OPEN_FILES_H_
#define DECKTAG_SUPPORT_OPEN_FILES_H_

#include "support/run_error.h"

namespace decktag {

// The files a run holds open, closed together at every end of the run.
class OpenFiles {
 public:
  virtual ~OpenFiles() = default;
  // Closes every open file, the output deck's buffered lines written
  // out first, and returns the first failure. Every file counts as
  // closed afterwards, also one whose close failed, so a second call
  // has nothing left to do.
  virtual RunError closeAll() = 0;
};

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_OPEN_FILES_H_
