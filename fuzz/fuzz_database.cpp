// The database file: any bytes load, and a loaded list saves, loads and saves again to the same
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "data/DatabaseFile.h"
#include "data/ListIndex.h"
#include "data/ViewLists.h"
#include "fuzz/FuzzFolder.h"

namespace {

std::string Text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Instance();
    ViewLists lists;
    lists.InitTableColumns();
    DataTable& db = lists.Table(LIST_DATABASE);
    DatabaseFile::Load(folder.Put("in.qxd", data, size), db);
    const std::string once = folder.File("once.qxd");
    const std::string twice = folder.File("twice.qxd");
    if (!DatabaseFile::Save(once, db) || !DatabaseFile::Load(once, db) ||
        !DatabaseFile::Save(twice, db) || Text(once) != Text(twice)) {
        std::abort(); // a second save must equal the first
    }
    return 0;
}
