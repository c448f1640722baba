#ifndef DECKTAG_TESTING_TRANSCRIPT_H_
#define DECKTAG_TESTING_TRANSCRIPT_H_

#include <string>
#include <vector>

namespace decktag {

// What the fakes heard, one event a line, in the order it happened. The
// fakes of one run share a transcript, which shows the order of events
// across the console, the report stream, the keyboard and the files.
using Transcript = std::vector<std::string>;

}  // namespace decktag

#endif  // DECKTAG_TESTING_TRANSCRIPT_H_
