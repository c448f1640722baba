// decktag-dict: lists, checks and builds the data files of decktag.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "run/native_platform.h"
#include "tools/dictionary_tool.h"

int main(int argc, char** argv) {
  decktag::NativeFileSystem files = decktag::toolFileSystem();
  decktag::NativeFileReplacer replacer;
  try {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return decktag::DictionaryTool::run(arguments, files, replacer, std::cout,
                                        std::cerr);
  } catch (const std::bad_alloc&) {
    // Nothing has been replaced: a data file is only renamed into place
    // once it is whole on the disk.
    std::cerr << "decktag-dict: out of memory; no file was changed\n";
    return decktag::DictionaryTool::kFailed;
  }
}
