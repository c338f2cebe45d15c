// A terminfo string with its parameters filled in (a move's row and column, a
// colour's number), as the terminal takes it: without padding.
#pragma once

#include <string>

namespace docwrap {

// The capability with its parameters, "" for an empty one.
std::string with_parameters(const std::string& capability, int first, int second = 0);

// The moves' usual form, bytes around %i, %p1%d, %p2%d and %%, made without tiparm,
// which costs thousands of instructions a call: appended to out. False for any
// other form (out then holds a part), which tiparm makes.
bool made_simply(const std::string& capability, int first, int second, std::string& out);

// Padding ($<5>) is for terminals that need time; what the display sends has none.
std::string without_padding(const char* text);

}  // namespace docwrap
