// decktag-lsp: the language server that shows, while a deck is edited,
// what decktag will do with every card.

#include <iostream>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_writer.h"
#include "native/native_platform.h"
#include "native/native_streams.h"
#include "support/version.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: decktag-lsp\n"
    "The language server of decktag: speaks the Language Server Protocol\n"
    "on standard input and output, as an editor starts it.\n"
    "Exit status: 0 after the client's shutdown and exit, 1 otherwise.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" ||
                    std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "decktag-lsp " << decktag::kVersion << '\n';
    return 0;
  }
  if (argc > 1) {
    std::cerr << "decktag-lsp: takes no arguments\n" << kUsage;
    return 2;
  }
  decktag::NativeStreams streams;
  decktag::NativeFileSystem files;
  auto environment = decktag::nativeEnvironment(argc, argv);
  decktag::MessageWriter writer(streams.output);
  return decktag::LanguageServer::serve(streams.input, writer, files,
                                        environment);
}
