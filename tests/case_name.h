// Test names from a case table's `what` field: "drops the blanks" -> drops_the_blanks.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace docwrap {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& test) const {
    std::string name = test.param.what;
    for (char& c : name) {
      bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!keep) c = '_';
    }
    return name;
  }
};

}  // namespace docwrap
