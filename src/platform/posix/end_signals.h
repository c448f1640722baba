#ifndef DECKTAG_PLATFORM_POSIX_END_SIGNALS_H_
#define DECKTAG_PLATFORM_POSIX_END_SIGNALS_H_

#include <signal.h>

#include <vector>

// The signals that would end the process, in the two kinds the programs
// tell apart. The one table serves decktag and decktag-dict alike.
namespace decktag::end_signals {

// Every signal the system has, up to the last real-time one, whose
// default action ends the process, save those that must stay as they
// are: SIGKILL, the faults below, and the signals a closed pipe or a
// file grown too large would raise (the programs take those as write
// errors). Signals whose default stops the process, goes on with it or
// does nothing are not in it either. The table is found by asking the
// system which numbers it has, so a real-time signal or one of a newer
// system is in it too; numbers the system keeps for itself are not.
const std::vector<int>& breakSignals();

// The faults of the program itself (and abort): they cannot be taken as
// a request, since the program cannot go on after them. A handler may
// put something back and must then end the process by the same signal.
const std::vector<int>& faultSignals();

// The signals of both lists.
sigset_t allEndSignals();

}  // namespace decktag::end_signals

#endif  // DECKTAG_PLATFORM_POSIX_END_SIGNALS_H_
