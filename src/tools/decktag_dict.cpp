// decktag-dict: lists, checks and builds the data files of decktag.

#include <iostream>
#include <string>
#include <vector>

#include "platform/posix/posix_file_system.h"
#include "tools/dictionary_tool.h"

int main(int argc, char** argv) {
  decktag::PosixFileSystem files;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return decktag::DictionaryTool::run(arguments, files, std::cout, std::cerr);
}
