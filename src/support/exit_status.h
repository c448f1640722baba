#ifndef DECKTAG_SUPPORT_EXIT_STATUS_H_
#define DECKTAG_SUPPORT_EXIT_STATUS_H_

// The process exit status of each way the run can end.
namespace decktag::exit_status {

// After the last line of the card deck.
inline constexpr int kNormalEnd = 0;
// After the error-53 end, a fatal runtime report or the data file
// search's message.
inline constexpr int kErrorEnd = 1;
// After a start-up message about the command line.
inline constexpr int kStartupMessage = 2;
// After a run that converted the whole deck but could not write all
// of the screen's text to standard output (a full disk, a closed pipe):
// the output deck is whole, the screen log is not. A run that ends with
// any other status keeps it.
inline constexpr int kScreenLost = 3;
// After a break request, the status the request tells
// (BreakRequest::exitStatus): 130 for Ctrl-C, as for a process stopped
// by it.

}  // namespace decktag::exit_status

#endif  // DECKTAG_SUPPORT_EXIT_STATUS_H_
