#ifndef DECKTAG_OUTPUT_WARNING_LINE_H_
#define DECKTAG_OUTPUT_WARNING_LINE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/picture.h"

namespace decktag {

// The filled picture of a warning: a numeric field for the line counter,
// then a fixed string field for the first bytes of the record. While the
// counter fits its field and the record fills the string field, every
// line has the picture's layout, so only those two fields are written
// anew into a line laid out once; any other line, and every line of a
// picture longer than a line holds, is filled from the picture in full.
class WarningLine {
 public:
  // Requires a picture of a numeric field followed by a fixed string
  // field.
  explicit WarningLine(const Picture& picture);

  // The warning for these items; the view stays valid until the next
  // call.
  std::string_view fill(std::uint64_t lineCounter, std::string_view card);

 private:
  const Picture& picture_;
  Picture::Field number_;
  Picture::Field card_;
  // The largest counter that fits the numeric field.
  std::uint64_t largestFitting_;
  // The line of the picture's layout, and any other line.
  std::array<char, PictureLine::kCapacity> laidOut_{};
  std::size_t laidOutSize_ = 0;
  // Whether the line of the layout fits the line's capacity: a longer
  // one is cut, and its fields may lie beyond the cut.
  bool whole_ = false;
  PictureLine other_;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_WARNING_LINE_H_
