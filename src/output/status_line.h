#ifndef DECKTAG_OUTPUT_STATUS_LINE_H_
#define DECKTAG_OUTPUT_STATUS_LINE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/picture.h"

namespace decktag {

// The filled status picture, drawn for every card. While both counters
// fit their six positions and the card item has its two bytes, every
// status line has the same layout, so after the first one only what
// changed is written anew: the two card bytes, and a counter that
// moved. Any other line is filled from the picture in full.
class StatusLine {
 public:
  static constexpr Picture kPicture{"LINE: ######  CARD: &   ERRS: ######"};

  // The status line for these items; the view stays valid until the
  // next call.
  std::string_view fill(std::uint64_t lineCounter, std::string_view card,
                        std::uint64_t errorCounter);
  // Whether the last line filled has the common layout. Such lines all
  // lie in the same bytes with the same length, each turned in place
  // into the next, so a console may keep the view of one until the
  // next.
  bool inCommonLayout() const { return laidOut_; }

 private:
  std::string_view fillFromPicture(std::uint64_t lineCounter,
                                   std::string_view card,
                                   std::uint64_t errorCounter);

  PictureLine line_;
  // The line of the common layout, valid while `laidOut_` holds, and
  // the counters it shows.
  std::array<char, PictureLine::kCapacity> common_{};
  bool laidOut_ = false;
  std::uint64_t shownLineCounter_ = 0;
  std::uint64_t shownErrorCounter_ = 0;
};

}  // namespace decktag

#endif  // DECKTAG_OUTPUT_STATUS_LINE_H_
