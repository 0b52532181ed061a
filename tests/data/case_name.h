#pragma once
// Names a parameterised case after the `name` field of its parameter.
#include <string>

#include <gtest/gtest.h>

struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};
