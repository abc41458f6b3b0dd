#pragma once
// What the list rows of found items and ignore entries show beside the
// kind letter and the category name.

#include <string>

#include "common/spyware.h"

namespace sg {

// Result list: keys and folders show text1, every other kind text2; an
// empty text falls back to the other one.
const std::string& ResultRowText(const spyware& item);

// Ignore view: text2 for every kind, falling back to text1 when empty.
const std::string& IgnoreRowText(const spyware& entry);

}  // namespace sg
