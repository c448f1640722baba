/*
 * Counts every byte offered while the stream is open and, once the target has failed, adds later
 * bytes to its loss.
 */
#include "platform/terminal/accounted_output.h"

namespace decktag {

void AccountedOutput::write(std::string_view bytes) {
  if (shut_) return;
  offered_ += bytes.size();
  if (target_.failed()) {
    held_ += bytes.size();
    return;
  }
  target_.write(bytes);
}

OutputLoss AccountedOutput::loss() const {
  OutputLoss loss = target_.loss();
  loss.bytes += held_;
  return loss;
}

}  // namespace decktag
