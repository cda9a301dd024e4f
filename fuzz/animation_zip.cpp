// The zip reader of the animation packages: the central directory of any bytes, and the bytes
// of each entry it lists, checked against the entry's size and CRC-32. A damaged or hostile
// archive is refused with a text; an entry that is read has exactly the size its listing says.

#include "FuzzSupport.h"

#include "util/ZipReader.h"

using FuzzSupport::require;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray zip = FuzzSupport::bytes(data, size);
    const auto entries = ZipReader::entries(zip);
    if (!entries)
        return 0;
    for (const auto &entry : *entries) {
        const auto bytes = ZipReader::read(zip, entry);
        if (bytes)
            require(quint32(bytes->size()) == entry.size, "an entry read has the size its listing gives");
    }
    return 0;
}
