/*
 * Helpers for cutting up and editing text and for turning a double into an int without undefined
 * results.
 */
#include "receiver/RigText.h"

#include <climits>
#include <cmath>

std::vector<std::string> SplitTokens(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find_first_of(delimiters, start);
        const std::string::size_type stop = end == std::string::npos ? text.size() : end;
        if (stop > start) {
            pieces.push_back(text.substr(start, stop - start));
        }
        // Steps over the delimiter; after the last piece this is size() + 1, which ends the loop.
        start = stop + 1;
    }
    return pieces;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    if (what.empty()) {
        return;
    }
    std::string::size_type at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        // Without this step, replacing "a" by "aa" would never end.
        at += with.size();
    }
}

int CheckedInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // The bounds are tested before the cast, and both are exact as doubles.
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}
