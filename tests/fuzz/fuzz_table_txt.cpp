// Typed tables on any input: no line is read or packed past its buffer. The first input byte
// sizes the record buffer, so the address sanitizer sees any overrun.
#include "FuzzFolder.h"

#include "core/MxTableTxt.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t recordSize = data[0];
    WriteFuzzFile("table.txt", data + 1, size - 1);
    MxTableTxt table;
    FuzzCheck(table.FileOpenBegin((FuzzFolder() + "table.txt").c_str()));
    table.RegTypeMap("WOOD,1,STONE,2,METAL,3,WOOD,4,END");
    char line[MxTableTxt::LINE_BUFFER_SIZE];
    std::vector<uint8_t> record(recordSize);
    while (table.GetLineString(line, sizeof(line)))
    {
        const size_t written = table.ParseLine(record.data(), line, record.size());
        FuzzCheck(written <= record.size() && written <= table.GetRecordSize());
    }
    table.FileOpenEnd();
    return 0;
}
