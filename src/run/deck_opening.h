#ifndef DECKTAG_RUN_DECK_OPENING_H_
#define DECKTAG_RUN_DECK_OPENING_H_

#include "platform/platform.h"
#include "support/run_error.h"

namespace decktag {

struct RunState;

// Opens the card deck named in `state`, then the output deck, closing
// any deck open before, and making each the current file before it is
// opened. The output deck is refused with error 55,
// untouched, when it is the card deck under another name. When standard
// output or standard error is either deck, the stream is shut, the
// output deck closed untouched, and the opening fails with error 55
// (refuseStreamsAs).
RunError openDecks(const Platform& platform, RunState& state);

}  // namespace decktag

#endif  // DECKTAG_RUN_DECK_OPENING_H_
