// decktag-lsp: the language server that shows, while a deck is edited,
// what decktag will do with every card.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/language_server.h"
#include "lsp/message_writer.h"
#include "native/native_platform.h"
#include "native/native_streams.h"
#include "platform/control_bytes.h"
#include "support/version.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: decktag-lsp [--stdio]\n"
    "       decktag-lsp --help | -h | --version\n"
    "\n"
    "The language server of decktag: speaks the Language Server Protocol\n"
    "on standard input and output, as an editor starts it.\n"
    "\n"
    "Options:\n"
    "  --stdio     speak on standard input and output, as without it\n"
    "  -h, --help  show this usage and exit\n"
    "  --version   show the version, copyright and licence, and exit\n"
    "\n"
    "Exit status: 0 after the client's shutdown and exit, 1 otherwise,\n"
    "2 for arguments it does not take or a standard output it cannot\n"
    "write.\n";

constexpr int kRefused = 2;

// A usage or a version lost on a full disk or a closed pipe is no
// answer: it is said where the user still sees it.
int answer(std::string_view text) {
  const std::string failure =
      decktag::NativePlatform::writeStandardOutput(text);
  if (failure.empty()) return 0;
  std::cerr << "decktag-lsp: cannot write standard output: "
            << decktag::quoteControlBytes(failure) << '\n';
  return kRefused;
}

// The options, each only as the one and only argument. Editors' clients
// name the transport they start the server for; standard input and
// output is the one it speaks.
enum class Option { kServe, kHelp, kVersion, kRefused };

Option optionOf(const std::vector<std::string_view>& arguments) {
  if (arguments.empty()) return Option::kServe;
  if (arguments.size() == 1 && arguments.front() == "--stdio") {
    return Option::kServe;
  }
  const std::string_view first = arguments.front();
  const bool known = first == "--help" || first == "-h" || first == "--version";
  if (known && arguments.size() > 1) {
    std::cerr << "decktag-lsp: " << first << " takes no arguments, given "
              << arguments.size() - 1
              << (arguments.size() == 2 ? " argument\n" : " arguments\n")
              << "Run \"decktag-lsp --help\" for usage.\n";
    return Option::kRefused;
  }
  if (first == "--version") return Option::kVersion;
  if (known) return Option::kHelp;
  std::cerr << "decktag-lsp: takes no arguments\n" << kUsage;
  return Option::kRefused;
}

}  // namespace

int main(int argc, char** argv) {
  switch (optionOf(std::vector<std::string_view>(argv + 1, argv + argc))) {
    case Option::kHelp:
      return answer(kUsage);
    case Option::kVersion:
      return answer(decktag::versionText("decktag-lsp"));
    case Option::kRefused:
      return kRefused;
    case Option::kServe:
      break;
  }
  decktag::NativeStreams streams;
  decktag::NativeFileSystem files = decktag::serverFileSystem();
  auto environment = decktag::nativeEnvironment(argc, argv);
  decktag::MessageWriter writer(streams.output);
  const int status =
      decktag::LanguageServer::serve(streams.input, writer, files, environment);
  if (status == decktag::LanguageServer::kCannotWrite) {
    std::cerr << "decktag-lsp: cannot write standard output: the client "
                 "hears no more\n";
  }
  return status;
}
