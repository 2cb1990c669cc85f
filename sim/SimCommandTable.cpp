/*
 * Keeps two maps, one for commands matched by their longest known prefix and one for texts that
 * must match in full.
 */
#include "sim/SimCommandTable.h"

#include <algorithm>

void SimCommandTable::Add(std::string letters, Handler handler)
{
    longest_ = std::max(longest_, letters.size());
    entries_.insert_or_assign(std::move(letters), std::move(handler));
}

bool SimCommandTable::Remove(std::string_view letters)
{
    const auto it = entries_.find(letters);
    if (it == entries_.end()) {
        return false;
    }
    // longest_ keeps its value; one that is too large only costs Find extra lookups.
    entries_.erase(it);
    return true;
}

SimCommandTable::Match SimCommandTable::Find(std::string_view text) const
{
    // With the keys "SD" and "SD MMR", the text "SD MX" is tried at 5, 4 and 3 characters before
    // "SD" matches.
    for (std::size_t n = std::min(longest_, text.size()); n > 0; --n) {
        const auto it = entries_.find(text.substr(0, n));
        if (it != entries_.end()) {
            return Match{it->first, &it->second};
        }
    }
    return Match{};
}

void SimCommandTable::AddUnterminated(std::string text, Handler handler)
{
    unterminated_.insert_or_assign(std::move(text), std::move(handler));
}

const SimCommandTable::Handler* SimCommandTable::FindUnterminated(std::string_view text) const
{
    const auto it = unterminated_.find(text);
    return it == unterminated_.end() ? nullptr : &it->second;
}
