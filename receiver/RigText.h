#pragma once

#include <string>
#include <vector>

// The non-empty pieces of text between any of the delimiter characters, in order.
std::vector<std::string> SplitTokens(const std::string& text, const std::string& delimiters);

// Replaces every occurrence of what by with, never searching inside inserted text. An empty what
// leaves the text as it is.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);

// The one way a number read from the receiver becomes an int: truncated toward zero, clamped to
// int's range, and 0 for NaN (a plain cast of such values is undefined).
int CheckedInt(double value);
