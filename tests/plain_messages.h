#ifndef DECKTAG_TESTS_PLAIN_MESSAGES_H_
#define DECKTAG_TESTS_PLAIN_MESSAGES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decktag::blackbox {

// What decktag writes to a redirected standard output, message by
// message: the beep, line ends, the blank row that clears a warning
// row, the status line and the two warnings (which show a few bytes of
// the card in fixed places), the internal-error block, the trap's line,
// "Cannot find file: " with one of `fileNames`, the fatal report line
// and "*Break*". A card's bytes may stand only in the places the status
// line and the warnings keep for them.
//
// Returns the offset of the first byte that none of these explains.
inline std::optional<std::size_t> firstUnexplainedByte(
    std::string_view out, const std::vector<std::string>& fileNames = {}) {
  static const std::vector<std::string_view> kReportMessages = {
      "Illegal function call",  "Subscript out of range",
      "File not found",         "File already open",
      "Device I/O error",       "Disk full",
      "Input past end of file", "Bad file name",
      "Too many files",         "Permission denied",
      "Path/File access error", "Path not found",
      "Out of string space",    "Overflow",
      "Bad record number",
  };
  static const std::string kBlankRow = std::string(80, ' ') + "\r\n";
  std::size_t at = 0;
  auto literal = [&](std::string_view text) {
    if (out.substr(at, text.size()) != text) return false;
    at += text.size();
    return true;
  };
  // `count` bytes that are digits, blanks or the overflow mark.
  auto numberField = [&](std::size_t count) {
    if (out.size() - at < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      char c = out[at + i];
      if (c != ' ' && c != '%' && (c < '0' || c > '9')) return false;
    }
    at += count;
    return true;
  };
  auto anyBytes = [&](std::size_t count) {
    if (out.size() - at < count) return false;
    at += count;
    return true;
  };
  auto digitsThen = [&](char after) {
    std::size_t end = at;
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
    if (end == at || end >= out.size() || out[end] != after) return false;
    at = end + 1;
    return true;
  };
  auto hexDigits = [&](std::size_t count) {
    if (out.size() - at < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      char c = out[at + i];
      if ((c < '0' || c > '9') && (c < 'A' || c > 'F')) return false;
    }
    at += count;
    return true;
  };
  auto printableLine = [&]() {
    std::size_t end = out.find("\r\n", at);
    if (end == std::string_view::npos) return false;
    for (std::size_t i = at; i < end; ++i) {
      if (out[i] < 0x20 || out[i] > 0x7E) return false;
    }
    at = end;
    return true;
  };

  // Each alternative either matches and moves past its message, or is
  // taken back.
  auto message = [&]() {
    const std::size_t start = at;
    auto attempt = [&](auto&& matches) {
      if (matches()) return true;
      at = start;
      return false;
    };
    return attempt([&] { return literal("\a") || literal("\r\n"); }) ||
           attempt([&] { return literal(kBlankRow); }) || attempt([&] {
             return literal("LINE: ") && numberField(6) &&
                    literal("  CARD: ") && anyBytes(2) &&
                    literal("   ERRS: ") && numberField(6) && literal("\r\n");
           }) ||
           attempt([&] {
             return (literal("Warning No match: ") ||
                     literal("Warning Mults   : ")) &&
                    numberField(6) && literal("  Card: ") && anyBytes(18) &&
                    literal(" ...\r\n");
           }) ||
           attempt([&] {
             return literal(
                        "*** Internal Program Error: Contact Corvane ***") &&
                    literal("\r\n\r\nAssigned Card not found: ") &&
                    printableLine();
           }) ||
           attempt([&] {
             return literal("Critical Error Occured: ") &&
                    (literal(" ") || literal("\r\n ")) && digitsThen(' ');
           }) ||
           attempt([&] {
             if (!literal("Cannot find file: ")) return false;
             for (const std::string& name : fileNames) {
               if (literal(name) || literal("\r\n" + name)) return true;
             }
             return false;
           }) ||
           attempt([&] {
             for (std::string_view text : kReportMessages) {
               if (literal(text)) {
                 return literal(" in line 0 of module MIRDAL   at address ") &&
                        hexDigits(4) && literal(":") && hexDigits(4);
               }
             }
             return false;
           }) ||
           attempt([&] { return literal("*Break*"); });
  };
  while (at < out.size()) {
    if (!message()) return at;
  }
  return std::nullopt;
}

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_PLAIN_MESSAGES_H_
