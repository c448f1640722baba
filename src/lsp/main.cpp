// decktag-lsp: the language server that shows, while a deck is edited,
// what decktag will do with every card.

#include <iostream>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_writer.h"
#include "native/native_platform.h"
#include "native/native_streams.h"
#include "platform/control_bytes.h"
#include "support/version.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: decktag-lsp\n"
    "The language server of decktag: speaks the Language Server Protocol\n"
    "on standard input and output, as an editor starts it.\n"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" ||
                    std::string_view(argv[1]) == "-h")) {
    return answer(kUsage);
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    return answer("decktag-lsp " + std::string(decktag::kVersion) + "\n");
  }
  if (argc > 1) {
    std::cerr << "decktag-lsp: takes no arguments\n" << kUsage;
    return kRefused;
  }
  decktag::NativeStreams streams;
  decktag::NativeFileSystem files;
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
