#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/SimCommand.h"
#include "sim/SimReply.h"

class SimReceiver;

// Command letters -> handler. A command goes to the entry with the longest key that starts it,
// so "SD MMR" can sit beside "SD" and "MA" beside "M".
class SimCommandTable
{
public:
    using Handler = std::function<SimReply(SimReceiver&, const SimCommand&)>;

    struct Match
    {
        std::string_view letters;
        const Handler* handler = nullptr;
        explicit operator bool() const { return handler != nullptr; }
    };

    // A later entry with the same letters replaces the earlier one.
    void Add(std::string letters, Handler handler);
    bool Remove(std::string_view letters);
    // A command that acts as soon as its last byte arrives, with no "\r" after it ("RS!").
    void AddUnterminated(std::string text, Handler handler);
    const Handler* FindUnterminated(std::string_view text) const;
    Match Find(std::string_view text) const;

    // Time-driven behaviour (a running search or scan): every ticker runs before each command
    // the receiver acts on, so what it reports is up to date on the engine's clock.
    using Ticker = std::function<void(SimReceiver&)>;
    void AddTicker(Ticker ticker) { tickers_.push_back(std::move(ticker)); }
    void RunTickers(SimReceiver& rx) const
    {
        for (const Ticker& ticker : tickers_) {
            ticker(rx);
        }
    }

private:
    std::map<std::string, Handler, std::less<>> entries_;
    std::size_t longest_ = 0;
    std::map<std::string, Handler, std::less<>> unterminated_;
    std::vector<Ticker> tickers_;
};
