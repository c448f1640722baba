// decktag-dict: lists, checks and builds the data files of decktag.

#include <iostream>
#include <string>
#include <vector>

#include "run/native_platform.h"
#include "tools/dictionary_tool.h"

int main(int argc, char** argv) {
  decktag::NativeFileSystem files;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return decktag::DictionaryTool::run(arguments, files, std::cout, std::cerr);
}
