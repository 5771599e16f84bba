/*
 * Turns a whitespace-separated text table into packed byte records. The calls have an order:
 * FileOpenBegin resets everything and opens the table, RegTypeMap then adds the names for MAP
 * columns, and the first GetLineString hands the header line to RegColumns. Later lines are for
 * the caller to pass to ParseLine, which pairs the values with m_columns by position and writes
 * each one by its column's type. GetRecordSize uses the same byte widths, so it tells how much
 * room a full record needs.
 */
#include "core/MxTableTxt.h"

#include "core/MxMath.h"
#include "core/MxMisc.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstring>

namespace {

const char kWhitespace[] = " \t\r\n";
constexpr int kMaxCharColumn = static_cast<int>(MxTableTxt::LINE_BUFFER_SIZE);

std::vector<std::string> SplitWhitespace(const char* text)
{
    std::vector<std::string> tokens;
    const char* p = text;
    while (p && *p)
    {
        p += std::strspn(p, kWhitespace);
        const size_t length = std::strcspn(p, kWhitespace);
        if (length > 0)
            tokens.emplace_back(p, length);
        p += length;
    }
    return tokens;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

bool IsBitWidth(int width)
{
    return width == 8 || width == 16 || width == 32;
}

// The three prefix characters are skipped unread.
uint32_t ConvertHex(const std::string& value, int width)
{
    // One hex digit covers four bits: HEX(16) needs 3 + 4 = 7 characters and reads those at
    // positions 3 to 6. A shorter value counts as 0.
    const size_t digits = static_cast<size_t>(width / 4);
    if (value.size() < 3 + digits)
        return 0;
    const std::string text = value.substr(3, digits);
    switch (width)
    {
    case 8: return MxMath::ConvertHex08(text.c_str());
    case 16: return MxMath::ConvertHex16(text.c_str());
    default: return MxMath::ConvertHex32(text.c_str());
    }
}

uint32_t ConvertBin(const std::string& value, int width)
{
    if (value.size() < 3)
        return 0;
    const std::string text = value.substr(3);
    switch (width)
    {
    case 8: return MxMath::ConvertBin08(text.c_str());
    case 16: return MxMath::ConvertBin16(text.c_str());
    default: return MxMath::ConvertBin32(text.c_str());
    }
}

size_t ColumnBytes(const MxTableTxt::stColumn& column)
{
    const bool bits = column.type == MxTableTxt::TYPE_HEX || column.type == MxTableTxt::TYPE_BIN;
    return static_cast<size_t>(bits ? column.size / 8 : column.size);
}

void PutLittleEndian(uint8_t* destination, uint32_t value, size_t bytes)
{
    // Shifting gives the same bytes on any host, and the field needs no alignment: 0x1234 in two
    // bytes is stored as 34 12.
    for (size_t i = 0; i < bytes; ++i)
        destination[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

MxTableTxt::MxTableTxt() = default;

// m_file is declared after m_content and so is destroyed first, closing the stream while its
// buffer still exists.
MxTableTxt::~MxTableTxt() = default;

void MxTableTxt::Clear()
{
    // The stream reads straight from m_content's buffer, so it is closed before that buffer is
    // cleared.
    m_file.reset();
    m_content.clear();
    m_lineCount = 0;
    m_columns.clear();
    m_typeMap.clear();
}

bool MxTableTxt::FileOpenBegin(const char* path)
{
    Clear();
    if (!path)
        return false;
    const std::string fullPath = eng::FileUtils::instance().fullPathForFilename(path);
    if (fullPath.empty())
        return false;
    m_content = eng::FileUtils::instance().getStringFromFile(fullPath);
    // An empty table is a table with no lines (fmemopen refuses an empty buffer).
    if (m_content.empty())
        return true;
    m_file.reset(fmemopen(m_content.data(), m_content.size(), "r"));
    return m_file != nullptr;
}

void MxTableTxt::FileOpenEnd()
{
    Clear();
}

bool MxTableTxt::RegTypeMap(const char* text)
{
    if (!text)
        return false;
    std::vector<std::string> parts;
    const char* p = text;
    while (true)
    {
        const char* comma = std::strchr(p, ',');
        parts.push_back(Trim(comma ? std::string(p, comma) : std::string(p)));
        if (!comma)
            break;
        p = comma + 1;
    }
    // A trailing name without a value is ignored: "A, 1, B" registers A alone.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i + 1].empty())
            break;
        const uint8_t value = static_cast<uint8_t>(MxMath::Atoi(parts[i + 1].c_str()));
        // A repeated name keeps its first value and reaches the assert; the loop then goes on with
        // the next pair.
        if (!m_typeMap.emplace(parts[i], value).second)
            MxMisc::Assert("file[%s], line[%d], func[%s]", "Classes/MxTableTxt", 114, "RegTypeMap");
    }
    return true;
}

bool MxTableTxt::GetLineString(char* buffer, size_t size)
{
    if (!buffer || size != LINE_BUFFER_SIZE || !m_file)
        return false;
    if (!std::fgets(buffer, static_cast<int>(size), m_file.get()))
        return false;
    const size_t length = std::strlen(buffer);
    // A full buffer without a line break means that the line may go on. Its tail is dropped up to
    // the break, otherwise the next call would return it as a line of its own. A line of exactly
    // 1023 characters loses just its break here.
    if (length == size - 1 && buffer[length - 1] != '\n')
    {
        int ch;
        while ((ch = std::fgetc(m_file.get())) != EOF && ch != '\n')
        {
        }
    }
    // The caller gets the header line in the buffer too, and has to keep it out of the records
    // itself.
    if (++m_lineCount == 1)
        RegColumns(buffer);
    return true;
}

MxTableTxt::stColumn MxTableTxt::ParseColumnType(const std::string& type)
{
    if (type == "UCHAR")
        return {TYPE_UCHAR, 1};
    if (type == "USHORT")
        return {TYPE_USHORT, 2};
    if (type == "ULONG")
        return {TYPE_ULONG, 4};
    if (type == "MAP")
        return {TYPE_MAP, 1};
    int size = 0;
    // The comparison with 1 comes first, since an empty type makes sscanf return EOF and back()
    // needs a character. A size of 0 is refused because ParseLine computes bytes - 1 to leave room
    // for the zero byte.
    if (std::sscanf(type.c_str(), "CHAR(%d", &size) == 1 && type.back() == ')' && size > 0 && size <= kMaxCharColumn)
        return {TYPE_CHAR, size};
    if (std::sscanf(type.c_str(), "HEX(%d", &size) == 1 && type.back() == ')' && IsBitWidth(size))
        return {TYPE_HEX, size};
    if (std::sscanf(type.c_str(), "BIN(%d", &size) == 1 && type.back() == ')' && IsBitWidth(size))
        return {TYPE_BIN, size};
    return {TYPE_UNKNOWN, 0};
}

void MxTableTxt::RegColumns(const char* line)
{
    m_columns.clear();
    for (const std::string& token : SplitWhitespace(line))
    {
        // Text before the bracket is ignored: "HP[USHORT]" registers a USHORT. A token without a
        // bracket pair adds no column.
        const size_t open = token.find('[');
        const size_t close = open == std::string::npos ? std::string::npos : token.find(']', open + 1);
        if (close == std::string::npos)
            continue;
        // An unknown type is registered as well, because ParseLine and GetRecordSize stop at it.
        m_columns.push_back(ParseColumnType(token.substr(open + 1, close - open - 1)));
    }
}

size_t MxTableTxt::GetRecordSize() const
{
    size_t size = 0;
    for (const stColumn& column : m_columns)
    {
        if (column.type == TYPE_UNKNOWN)
            break;
        // Fields follow each other without padding: [UCHAR] [CHAR(16)] [HEX(32)] take 1 + 16 + 4 =
        // 21 bytes.
        size += ColumnBytes(column);
    }
    return size;
}

size_t MxTableTxt::ParseLine(void* destination, const char* line, size_t destinationSize)
{
    if (!destination || !line)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(destination);
    size_t written = 0;
    const std::vector<std::string> values = SplitWhitespace(line);
    // The shorter of the two lists ends the record. Destination bytes from `written` on are not
    // touched, so a reused buffer still shows its old content there.
    for (size_t i = 0; i < m_columns.size() && i < values.size(); ++i)
    {
        const stColumn& column = m_columns[i];
        if (column.type == TYPE_UNKNOWN)
            break;
        const size_t bytes = ColumnBytes(column);
        if (written + bytes > destinationSize)
            break;
        const std::string& value = values[i];
        uint8_t* field = out + written;
        switch (column.type)
        {
        case TYPE_UCHAR: field[0] = static_cast<uint8_t>(MxMath::Atoc(value.c_str())); break;
        case TYPE_USHORT: PutLittleEndian(field, static_cast<uint16_t>(MxMath::Atos(value.c_str())), 2); break;
        case TYPE_ULONG: PutLittleEndian(field, static_cast<uint32_t>(MxMath::Atoi(value.c_str())), 4); break;
        // CHAR(4) stores "abcdef" as a, b, c and a zero byte.
        case TYPE_CHAR:
        {
            // Cut to fit with its zero byte; the rest of the field is zero.
            const size_t length = std::min(value.size(), bytes - 1);
            std::memset(field, 0, bytes);
            std::memcpy(field, value.data(), length);
            break;
        }
        case TYPE_HEX: PutLittleEndian(field, ConvertHex(value, column.size), bytes); break;
        case TYPE_BIN: PutLittleEndian(field, ConvertBin(value, column.size), bytes); break;
        case TYPE_MAP:
        {
            // An unregistered name is stored as 0, which the record cannot tell from a name
            // registered with 0.
            const auto found = m_typeMap.find(value);
            field[0] = found == m_typeMap.end() ? 0 : found->second;
            break;
        }
        case TYPE_UNKNOWN: break;
        }
        written += bytes;
    }
    return written;
}
