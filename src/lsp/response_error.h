#ifndef DECKTAG_LSP_RESPONSE_ERROR_H_
#define DECKTAG_LSP_RESPONSE_ERROR_H_

#include <string>
#include <utility>

#include "lsp/json_rpc.h"
#include "platform/value_or_error.h"

namespace decktag {

// Why a request gets no result: one of rpc_error's codes and the
// message the client is told. A code of 0 is no error.
struct ResponseError {
  int code = 0;
  std::string message;

  bool ok() const { return code == 0; }
};

// A request's result, or the error it is answered with.
using Answer = ValueOrError<Json, ResponseError>;

inline ResponseError invalidParams(std::string message) {
  return ResponseError{rpc_error::kInvalidParams, std::move(message)};
}

}  // namespace decktag

#endif  // DECKTAG_LSP_RESPONSE_ERROR_H_
