#ifndef DECKTAG_SUPPORT_ERROR_LOCATIONS_H_
#define DECKTAG_SUPPORT_ERROR_LOCATIONS_H_

#include "support/run_error.h"

// One fixed location per failing step, so that a fatal report always
// points at the same place for the same failure. The first half names
// the subsystem, the second the step within it.
namespace decktag::location {

// Run control.
inline constexpr ErrorLocation kCommandLineWords{0x1000, 0x0010};
inline constexpr ErrorLocation kOpenCardDeck{0x1000, 0x0020};
inline constexpr ErrorLocation kOpenOutputDeck{0x1000, 0x0030};
inline constexpr ErrorLocation kReopenDataFile{0x1000, 0x0040};
inline constexpr ErrorLocation kStartupMemory{0x1000, 0x0050};
inline constexpr ErrorLocation kSearchDataFile{0x1000, 0x0060};

// Card dictionary.
inline constexpr ErrorLocation kDictionaryHeader{0x2000, 0x0010};
inline constexpr ErrorLocation kDictionaryOffset{0x2000, 0x0020};
inline constexpr ErrorLocation kDictionaryLength{0x2000, 0x0030};
inline constexpr ErrorLocation kDictionaryNames{0x2000, 0x0040};
inline constexpr ErrorLocation kDictionaryKeyLengths{0x2000, 0x0050};
inline constexpr ErrorLocation kDictionaryRead{0x2000, 0x0060};

// Deck text files.
inline constexpr ErrorLocation kReadLine{0x5000, 0x0010};
inline constexpr ErrorLocation kLineTooLong{0x5000, 0x0020};
inline constexpr ErrorLocation kReadBlock{0x5000, 0x0030};
inline constexpr ErrorLocation kCutOutputDeck{0x5000, 0x0040};
inline constexpr ErrorLocation kWriteBlock{0x5000, 0x0050};
inline constexpr ErrorLocation kCloseFile{0x5000, 0x0060};
inline constexpr ErrorLocation kOutOfTextMemory{0x5000, 0x0070};

}  // namespace decktag::location

#endif  // DECKTAG_SUPPORT_ERROR_LOCATIONS_H_
