#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Reads typed column tables into packed little-endian records. The first line names the
// column types ("[UCHAR]", "[CHAR(16)]", "[HEX(32)]", "[MAP]" ...); every further line holds
// one value per column.
class MxTableTxt
{
public:
    enum : size_t
    {
        LINE_BUFFER_SIZE = 1024,
    };
    enum ColumnType
    {
        TYPE_UCHAR,
        TYPE_USHORT,
        TYPE_ULONG,
        TYPE_CHAR, // size = bytes written
        TYPE_HEX,  // size = bit width
        TYPE_BIN,  // size = bit width
        TYPE_MAP,
        TYPE_UNKNOWN, // ends the parsing of a line
    };
    struct stColumn
    {
        ColumnType type;
        int size;
    };

    MxTableTxt();
    ~MxTableTxt();

    // Opens the table (a resource name or a path), forgetting any previous one.
    bool FileOpenBegin(const char* path);
    // "name,value,name,value ...": values for the MAP columns; stops at an incomplete pair.
    bool RegTypeMap(const char* text);
    // The next line into a buffer of exactly LINE_BUFFER_SIZE bytes (false for any other size
    // and at the end); the first line also registers the columns. A longer line is cut and
    // its rest skipped.
    bool GetLineString(char* buffer, size_t size);
    // Packs one data line into `destination`; a column that would not fit in
    // `destinationSize` ends the line. The number of bytes written.
    size_t ParseLine(void* destination, const char* line, size_t destinationSize);
    void FileOpenEnd();

    int GetLineCount() const { return m_lineCount; }
    const std::vector<stColumn>& GetColumns() const { return m_columns; }
    // Bytes of one full record (up to the first unknown column).
    size_t GetRecordSize() const;

    // One type name from inside the brackets.
    static stColumn ParseColumnType(const std::string& type);

private:
    void RegColumns(const char* line);
    void Clear();

    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // The whole file, read through the resource source (a folder or an archive); m_file reads it.
    std::string m_content;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    int m_lineCount = 0;
    std::vector<stColumn> m_columns;
    std::map<std::string, uint8_t> m_typeMap;
};
