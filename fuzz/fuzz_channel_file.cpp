// The channel data file: any bytes load without harm, and a loaded file saves, loads and saves
// again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/ChannelDocument.h"
#include "data/ViewLists.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Instance();
    const std::string path = folder.Put("in.qxc", data, size);
    ViewLists lists;
    lists.InitTableColumns();
    ChannelDocument doc(lists);
    doc.SetProgramFolder(folder.File(""));
    doc.Open(path);
    doc.LoadChannelFile(path);
    const std::string first = doc.FormatChannelFile();
    if (!doc.SaveChannelFile(folder.File("saved.qxc"))) {
        std::abort();
    }

    ViewLists again;
    again.InitTableColumns();
    ChannelDocument doc2(again);
    doc2.SetProgramFolder(folder.File(""));
    if (!doc2.LoadChannelFile(folder.File("saved.qxc")) || doc2.FormatChannelFile() != first) {
        std::abort(); // a second save must equal the first
    }
    return 0;
}
