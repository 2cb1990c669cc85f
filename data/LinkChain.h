#pragma once

#include <string>

// The Link cell of a memory or search group: a chain of bank numbers, each written "%02d->".
class LinkChain
{
public:
    static constexpr std::size_t kLinkLength = 4; // "03->"

    // The chain with one more bank at its end.
    static std::string Append(const std::string& chain, int bank);
    // The chain without its last link; a cell too short to hold one is left as it is.
    static std::string RemoveLast(const std::string& chain);
};
