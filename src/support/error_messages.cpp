#include "support/error_messages.h"

#include <array>
#include <utility>

namespace decktag {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 23> kMessages{{
    {5, "Illegal function call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {14, "Out of string space"},
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {53, "File not found"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {73, "Advanced feature unavailable"},
    {75, "Path/File access error"},
    {76, "Path not found"},
}};

}  // namespace

std::string_view errorMessageText(int number) {
  for (const auto& [known, text] : kMessages) {
    if (known == number) return text;
  }
  return "Unprintable error";
}

}  // namespace decktag
