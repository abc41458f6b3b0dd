#pragma once
// Comparison of whole records and reference contents with readable failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/reference_file.h"
#include "common/spyware.h"

namespace sg::test {

inline std::string Show(const spyware& s) {
  return "{" + std::to_string(s.category) + "," + std::to_string(s.kind) + "," + std::to_string(s.root) +
         "," + std::to_string(s.action) + ",\"" + s.text1 + "\",\"" + s.text2 + "\",\"" + s.text3 +
         "\",inuse " + std::to_string(s.inuse) + "}";
}

inline ::testing::AssertionResult SameRecords(const std::vector<spyware>& actual,
                                              const std::vector<spyware>& expected) {
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure() << actual.size() << " records, expected " << expected.size();
  for (size_t i = 0; i < actual.size(); ++i)
    if (!SameEntry(actual[i], expected[i]) || actual[i].inuse != expected[i].inuse)
      return ::testing::AssertionFailure()
             << "record " << i << " is " << Show(actual[i]) << ", expected " << Show(expected[i]);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameContents(const ReferenceContents& actual,
                                               const ReferenceContents& expected) {
  if (actual.version_stamp != expected.version_stamp)
    return ::testing::AssertionFailure() << "stamp \"" << actual.version_stamp << "\", expected \""
                                         << expected.version_stamp << "\"";
  if (actual.category_names != expected.category_names) {
    auto failure = ::testing::AssertionFailure() << "category names:";
    for (const auto& name : actual.category_names) failure << " \"" << name << "\"";
    return failure;
  }
  return SameRecords(actual.targets, expected.targets);
}

}  // namespace sg::test
