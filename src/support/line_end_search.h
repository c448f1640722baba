#ifndef DECKTAG_SUPPORT_LINE_END_SEARCH_H_
#define DECKTAG_SUPPORT_LINE_END_SEARCH_H_

namespace decktag {

// Where the first carriage return or line feed in [from, end) stands,
// or end when there is none: the end of a card line, found in one pass
// over it rather than one search for each of the two bytes. On x86-64,
// whose every processor has SSE2, thirty-two bytes are compared with
// both a step; elsewhere findLineEndBytewise answers.
const char* findLineEnd(const char* from, const char* end);

// The same answer, byte by byte, on every processor.
const char* findLineEndBytewise(const char* from, const char* end);

// Whether findLineEnd compares many bytes at a time here, rather than
// being findLineEndBytewise.
bool lineEndSearchIsWide();

}  // namespace decktag

#endif  // DECKTAG_SUPPORT_LINE_END_SEARCH_H_
