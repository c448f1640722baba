#ifndef DECKTAG_RUN_STREAM_REFUSAL_H_
#define DECKTAG_RUN_STREAM_REFUSAL_H_

#include <string>
#include <string_view>

#include "platform/file_identity.h"

namespace decktag {

class StandardStreams;

// A shell's redirection can make standard output or standard error one
// of the run's files under another name, and the screen's text would be
// written into it: into the card deck, whose lines the run would then
// read back as cards without end, over the records of the output deck,
// or after the names of the data file.
//
// Shuts each standard stream that is `file`, so that nothing of the run
// reaches it, and tells whether one was. `file` is described as in
// "the output deck S.QEL"; the first stream shut is told in `notice`,
// "standard output is the output deck S.QEL", for the line on standard
// error that says why the run ends.
bool refuseStreamsAs(StandardStreams& streams, FileIdentity file,
                     std::string_view description, std::string& notice);

}  // namespace decktag

#endif  // DECKTAG_RUN_STREAM_REFUSAL_H_
