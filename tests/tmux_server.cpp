/*
 * Runs tmux commands against a server of the test's own: each call names the same socket and
 * configuration file in the scratch directory, and destruction kills that server.
 */
#include "tmux_server.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace decktag::blackbox {

std::optional<std::string> findOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string entries = path ? path : "";
  std::size_t start = 0;
  // `<=` also admits an empty entry after a final colon: "/bin:" tries "/bin" and then, at start
  // 5, the current directory.
  while (start <= entries.size()) {
    std::size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    std::string dir = entries.substr(start, end - start);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

TmuxServer::TmuxServer(std::string tmux, const ScratchDirectory& dir)
    : tmux_(std::move(tmux)),
      socket_(dir.pathOf("tmux.socket")),
      config_(dir.pathOf("tmux.conf")) {
  // Written before any command can start the server. Without a status line, tmux leaves every row
  // to the window.
  dir.write("tmux.conf", "set-option -g status off\n");
}

TmuxServer::~TmuxServer() { command({"kill-server"}); }

ProgramResult TmuxServer::command(const std::vector<std::string>& args) const {
  return runProgram(tmux_, withServer(args), "/");
}

std::vector<std::string> TmuxServer::withServer(
    std::vector<std::string> args) const {
  args.insert(args.begin(), {"-S", socket_, "-f", config_});
  return args;
}

}  // namespace decktag::blackbox
