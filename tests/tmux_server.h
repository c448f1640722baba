#ifndef DECKTAG_TESTS_TMUX_SERVER_H_
#define DECKTAG_TESTS_TMUX_SERVER_H_

#include <optional>
#include <string>
#include <vector>

#include "program_runner.h"
#include "testing/scratch_directory.h"

namespace decktag::blackbox {

// The first executable `name` in a directory of PATH.
std::optional<std::string> findOnPath(const std::string& name);

// A tmux server of its own, on a socket in the test's directory, with
// no status bar so that a window of 25 rows is a pane of 25 rows. The
// server is killed when the test ends, however it ends.
class TmuxServer {
 public:
  TmuxServer(std::string tmux, const ScratchDirectory& dir);
  ~TmuxServer();
  TmuxServer(const TmuxServer&) = delete;
  TmuxServer& operator=(const TmuxServer&) = delete;

  // A command of the client, whose output is read until it ends.
  ProgramResult command(const std::vector<std::string>& args) const;

 private:
  std::vector<std::string> withServer(std::vector<std::string> args) const;

  std::string tmux_;
  std::string socket_;
  std::string config_;
};

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_TMUX_SERVER_H_
