#pragma once
// The section bytes kept in the settings: one byte per node of the main
// window's section tree, in tree order, 1 for a checked node and 0 for any
// other (a partly checked parent included).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg {

// The in-memory copy never grows past this many bytes.
constexpr size_t kMaxSectionBytes = 257;
// A stored value is taken only when it is shorter than this.
constexpr size_t kStoredSectionBytesLimit = 256;

// Copies the tree's states over the start of the bytes, leaving bytes of
// nodes the tree does not have as they were, so that a tree that is not
// built yet (no states) keeps the stored bytes for the next rebuild.
void CopySectionStates(const std::vector<uint8_t>& states, std::vector<uint8_t>& bytes);

}  // namespace sg
