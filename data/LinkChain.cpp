/*
 * Adds and removes links as plain text, so "03->" plus bank 12 becomes "03->12->", and back again.
 */
#include "data/LinkChain.h"

#include "platform/text/NumberText.h"

std::string LinkChain::Append(const std::string& chain, int bank)
{
    return chain + NumberText::ZeroPadded(bank, 2) + "->";
}

std::string LinkChain::RemoveLast(const std::string& chain)
{
    if (chain.size() < kLinkLength) {
        return chain;
    }
    return chain.substr(0, chain.size() - kLinkLength);
}
