// The environment file: any bytes load, and what loaded writes, loads and writes again to the
// same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/ChannelDocument.h"
#include "data/EnvironmentFile.h"
#include "data/ViewLists.h"
#include "fuzz/FuzzFolder.h"

namespace {

constexpr WorkArea kArea{1920, 1040};

// One separate set of lists, document and settings, brought to the defaults before a file is
// loaded over them.
struct Loaded
{
    Loaded() : doc(lists)
    {
        lists.InitTableColumns();
        EnvironmentFile::SetDefaultPaths(FuzzFolder::Instance().File(""), env, doc);
        EnvironmentFile::SetDefaultEnvironment(env, doc);
    }
    // Declared before doc because members are built in this order and doc is constructed from
    // lists.
    ViewLists lists;
    ChannelDocument doc;
    EnvironmentSettings env;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Instance();
    Loaded first;
    first.env.environmentPath = folder.Put("in.qxe", data, size);
    const auto line = EnvironmentFile::Load(first.env, first.lists, first.doc, kArea);
    // Without line settings from Load the port is 0. Both Format calls get this same port, so it
    // cannot cause a difference.
    const int port = line ? line->comPort : 0;
    const std::string text =
        EnvironmentFile::Format(port, first.env, first.lists, first.doc, kArea);

    // A fresh set, so a value that the text fails to carry is not supplied by what the first load
    // left in memory.
    Loaded second;
    second.env.environmentPath =
        folder.Put("again.qxe", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EnvironmentFile::Load(second.env, second.lists, second.doc, kArea);
    if (EnvironmentFile::Format(port, second.env, second.lists, second.doc, kArea) != text) {
        std::abort(); // a second save must equal the first
    }
    return 0;
}
