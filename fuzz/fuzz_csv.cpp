// The CSV imports (Database, Memory, Log): any bytes import without harm, and what was imported
// exports, imports into empty lists and exports again to the same text. The first byte picks
// the kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/CsvTransfer.h"
#include "data/ViewLists.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const auto kind = static_cast<CsvTransfer::Kind>(data[0] % 3);
    const FuzzFolder& folder = FuzzFolder::Instance();
    ViewLists lists;
    lists.InitTableColumns();
    lists.ResetTables();
    CsvTransfer::Import(kind, lists, folder.Put("in.csv", data + 1, size - 1));
    const std::string once = CsvTransfer::Format(kind, lists);

    ViewLists again;
    again.InitTableColumns();
    again.ResetTables();
    const std::string path =
        folder.Put("once.csv", reinterpret_cast<const std::uint8_t*>(once.data()), once.size());
    if (!CsvTransfer::Import(kind, again, path) || CsvTransfer::Format(kind, again) != once) {
        std::abort(); // a second export must equal the first
    }
    return 0;
}
