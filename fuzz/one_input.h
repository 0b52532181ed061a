#pragma once
// What a fuzz target defines: the test of one input, any bytes, taken as text as the readers
// take it. one_input.cpp hands each input of the fuzzer here with the log kept quiet.
#include <string_view>

namespace fuzz {

void testOne(std::string_view input);

}  // namespace fuzz
