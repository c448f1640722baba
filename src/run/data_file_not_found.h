#ifndef DECKTAG_RUN_DATA_FILE_NOT_FOUND_H_
#define DECKTAG_RUN_DATA_FILE_NOT_FOUND_H_

namespace decktag {

class Console;

// decktag's message when the data file is nowhere the search looks: at
// row 10 with a beep, the search's words and that the program ends.
void showDataFileNotFound(Console& console);

}  // namespace decktag

#endif  // DECKTAG_RUN_DATA_FILE_NOT_FOUND_H_
