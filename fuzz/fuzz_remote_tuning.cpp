// The remote tuning parser fed in pieces: the first byte cuts the rest into pieces of that size
// (1 to 16 bytes), and the requests must be the same as from one feed of the whole. Nothing
// but a plain frequency text may come out as a tuning request.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controllers/RemoteTuningParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::size_t piece = data[0] % 16 + 1;
    ++data;
    --size;

    RemoteTuningParser whole;
    std::vector<RemoteTuningRequest> all;
    whole.Feed(data, size, all);

    RemoteTuningParser pieces;
    std::vector<RemoteTuningRequest> cut;
    for (std::size_t at = 0; at < size; at += piece) {
        pieces.Feed(data + at, std::min(piece, size - at), cut);
    }
    if (cut != all || pieces.Buffered() != whole.Buffered() ||
        whole.Buffered() > RemoteTuningParser::kMaxLine) {
        std::abort();
    }
    for (const RemoteTuningRequest& request : all) {
        if (request.kind == RemoteTuningRequest::Kind::Tune &&
            !RemoteTuningParser::IsFrequencyText(request.frequency)) {
            std::abort();
        }
    }
    return 0;
}
