/*
 * Holds saved values under text keys and reads them back with checks on type, range and length.
 * MxSaveValue's getters never convert; the reader's To... functions decide which other types are
 * accepted. A typed read looks up the key, converts, tests the limits and, on failure, records an
 * error and returns a harmless value. Loading code can therefore read on without a test after each
 * call, but it must look at the error before it uses the result.
 */
#include "core/MxSaveData.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// The getters return references, so a value of another type needs an empty object that outlives
// the call.
const std::string g_EmptyText;
const MxSaveValue::List g_EmptyList;
const MxSaveValue::Map g_EmptyMap;

// Text that is exactly one decimal integer (optional sign, no spaces, nothing after it).
bool ParseInteger(const std::string& text, long long& out)
{
    // A long long needs at most 20 characters with its sign; the limit leaves room for a few
    // leading zeros.
    if (text.empty() || text.size() > 24)
        return false;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return false;
    // Checked by hand because strtoll itself would skip leading spaces and stop quietly at the
    // first other character.
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number. "9223372036854775808" passes the digit test and is caught only by ERANGE.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0')
        return false;
    out = value;
    return true;
}

// Like ParseInteger, but for reals: `out` changes only on success. strtod skips leading spaces and
// understands "inf" and "nan", so the first are refused before the call and the others by the
// isfinite test after it. "1e400" fails as out of range.
bool ParseReal(const std::string& text, double& out)
{
    if (text.empty() || text.size() > 64 || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || *end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

// True only for a stored bool that is true; an integer 1 gives false here and needs
// MxSaveReader::ToBool.
bool MxSaveValue::GetBool() const
{
    const bool* v = std::get_if<bool>(&m_data);
    return v && *v;
}

long long MxSaveValue::GetInteger() const
{
    const long long* v = std::get_if<long long>(&m_data);
    return v ? *v : 0;
}

double MxSaveValue::GetReal() const
{
    // A stored integer gives 0.0, not its value, which is why ToReal looks at the type first.
    const double* v = std::get_if<double>(&m_data);
    return v ? *v : 0.0;
}

const std::string& MxSaveValue::GetText() const
{
    const std::string* v = std::get_if<std::string>(&m_data);
    return v ? *v : g_EmptyText;
}

const MxSaveValue::List& MxSaveValue::GetList() const
{
    const List* v = std::get_if<List>(&m_data);
    return v ? *v : g_EmptyList;
}

const MxSaveValue::Map& MxSaveValue::GetMap() const
{
    const Map* v = std::get_if<Map>(&m_data);
    return v ? *v : g_EmptyMap;
}

void MxSaveData::Set(const std::string& key, MxSaveValue value)
{
    m_values[key] = std::move(value);
}

// Each number becomes a value of its own in the list. An empty vector stores an empty list, so the
// key exists all the same.
void MxSaveData::SetIntList(const std::string& key, const std::vector<long long>& values)
{
    MxSaveValue::List list(values.begin(), values.end());
    Set(key, MxSaveValue(std::move(list)));
}

void MxSaveData::SetTextList(const std::string& key, const std::vector<std::string>& values)
{
    MxSaveValue::List list(values.begin(), values.end());
    Set(key, MxSaveValue(std::move(list)));
}

// Null means that the key is absent, which the reader keeps apart from a value of the wrong type.
// The pointer leads into the stored data, so a later Set of the same key changes what it shows.
const MxSaveValue* MxSaveData::Find(const std::string& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

bool MxSaveReader::ToInt(const MxSaveValue& value, long long& out)
{
    switch (value.GetType())
    {
    case MxSaveValue::Type::Integer: out = value.GetInteger(); return true;
    case MxSaveValue::Type::Real:
    {
        // Whole numbers written as reals by older saves; anything fractional or huge is damage.
        const double real = value.GetReal();
        // 9.0e15 lies just below 2^53, up to which a double holds each whole number exactly, so
        // the cast loses nothing. 3.0 becomes 3; 3.5 is refused.
        if (!std::isfinite(real) || real != std::floor(real) || std::fabs(real) > 9.0e15)
            return false;
        out = static_cast<long long>(real);
        return true;
    }
    // Text must be a plain integer: "12" is accepted, "12.0" is not, though ToReal takes both.
    case MxSaveValue::Type::Text: return ParseInteger(value.GetText(), out);
    default: return false;
    }
}

bool MxSaveReader::ToReal(const MxSaveValue& value, double& out)
{
    switch (value.GetType())
    {
    case MxSaveValue::Type::Integer: out = static_cast<double>(value.GetInteger()); return true;
    case MxSaveValue::Type::Real:
        if (!std::isfinite(value.GetReal()))
            return false;
        out = value.GetReal();
        return true;
    case MxSaveValue::Type::Text: return ParseReal(value.GetText(), out);
    default: return false;
    }
}

// Accepts a bool or the integers 0 and 1. Text such as "true" and the real 1.0 are refused.
bool MxSaveReader::ToBool(const MxSaveValue& value, bool& out)
{
    if (value.GetType() == MxSaveValue::Type::Bool)
    {
        out = value.GetBool();
        return true;
    }
    long long number = 0;
    if (value.GetType() == MxSaveValue::Type::Integer && ((number = value.GetInteger()) == 0 || number == 1))
    {
        out = number == 1;
        return true;
    }
    return false;
}

void MxSaveReader::Fail(const std::string& reason)
{
    // Only the first failure is kept, since later ones often follow from it. An empty m_error
    // means success, so an empty reason must be replaced by a word.
    if (m_error.empty())
        m_error = reason.empty() ? std::string("damaged") : reason;
}

void MxSaveReader::FailKey(const char* key, const char* reason)
{
    Fail(std::string("\"") + key + "\": " + reason);
}

// Records the failure itself, so callers only have to avoid using the null pointer.
const MxSaveValue* MxSaveReader::Required(const char* key)
{
    const MxSaveValue* value = m_data.Find(key);
    if (!value)
        FailKey(key, "missing");
    return value;
}

// Both limits are included. Read with limits 0 and 3, a stored 7 records an error and returns 0,
// so the result stays in range whenever lo is not above hi.
long long MxSaveReader::Int(const char* key, long long lo, long long hi)
{
    const MxSaveValue* value = Required(key);
    long long out = lo;
    if (value && (!ToInt(*value, out) || out < lo || out > hi))
    {
        FailKey(key, "not a whole number in range");
        // ToInt may have succeeded with a number outside the limits, which must not get out.
        out = lo;
    }
    return value ? out : lo;
}

// The fallback serves only an absent key; a present but bad value still fails. The fallback is
// returned as given, without a range test.
long long MxSaveReader::Int(const char* key, long long lo, long long hi, long long fallback)
{
    return m_data.Find(key) ? Int(key, lo, hi) : fallback;
}

double MxSaveReader::Real(const char* key, double lo, double hi)
{
    const MxSaveValue* value = Required(key);
    double out = lo;
    if (value && (!ToReal(*value, out) || out < lo || out > hi))
    {
        FailKey(key, "not a finite number in range");
        out = lo;
    }
    return value ? out : lo;
}

double MxSaveReader::Real(const char* key, double lo, double hi, double fallback)
{
    return m_data.Find(key) ? Real(key, lo, hi) : fallback;
}

bool MxSaveReader::Bool(const char* key)
{
    const MxSaveValue* value = Required(key);
    bool out = false;
    if (value && !ToBool(*value, out))
    {
        FailKey(key, "not true or false");
        out = false;
    }
    return out;
}

bool MxSaveReader::Bool(const char* key, bool fallback)
{
    return m_data.Find(key) ? Bool(key) : fallback;
}

// The limit counts bytes, not characters, and a text of exactly maxBytes passes. Numbers are not
// turned into text.
std::string MxSaveReader::Text(const char* key, size_t maxBytes)
{
    const MxSaveValue* value = Required(key);
    if (!value)
        return std::string();
    if (value->GetType() != MxSaveValue::Type::Text || value->GetText().size() > maxBytes)
    {
        FailKey(key, "not a text of allowed length");
        return std::string();
    }
    return value->GetText();
}

std::string MxSaveReader::Text(const char* key, size_t maxBytes, const std::string& fallback)
{
    return m_data.Find(key) ? Text(key, maxBytes) : fallback;
}

std::vector<long long> MxSaveReader::IntList(const char* key, size_t minCount, size_t maxCount, long long lo,
                                             long long hi)
{
    std::vector<long long> out;
    const MxSaveValue* value = m_data.Find(key);
    if (!value)
    {
        // With a minimum of 0 the key is optional, and its absence means an empty list without an
        // error.
        if (minCount > 0)
            FailKey(key, "missing");
        return out;
    }
    const MxSaveValue::List& list = value->GetList();
    // GetList gives an empty list for any other type, so with a minimum of 0 only the type test
    // catches a number stored in place of a list.
    if (value->GetType() != MxSaveValue::Type::List || list.size() < minCount || list.size() > maxCount)
    {
        FailKey(key, "not a list of allowed length");
        return out;
    }
    out.reserve(list.size());
    for (const MxSaveValue& entry : list)
    {
        long long number = 0;
        if (!ToInt(entry, number) || number < lo || number > hi)
        {
            FailKey(key, "holds an entry out of range");
            // One bad entry drops the whole list, so the result can be shorter than minCount after
            // a failure; check the error before indexing.
            return {};
        }
        out.push_back(number);
    }
    return out;
}

std::vector<std::string> MxSaveReader::TextList(const char* key, size_t minCount, size_t maxCount, size_t maxBytes)
{
    std::vector<std::string> out;
    const MxSaveValue* value = m_data.Find(key);
    if (!value)
    {
        if (minCount > 0)
            FailKey(key, "missing");
        return out;
    }
    const MxSaveValue::List& list = value->GetList();
    if (value->GetType() != MxSaveValue::Type::List || list.size() < minCount || list.size() > maxCount)
    {
        FailKey(key, "not a list of allowed length");
        return out;
    }
    out.reserve(list.size());
    for (const MxSaveValue& entry : list)
    {
        // Entries must be texts already; a number in the list is an error, not converted.
        if (entry.GetType() != MxSaveValue::Type::Text || entry.GetText().size() > maxBytes)
        {
            FailKey(key, "holds an entry that is not a text of allowed length");
            return {};
        }
        out.push_back(entry.GetText());
    }
    return out;
}

// Splits a comma-separated text into exactly `count` integers. With a count of 3, "3,5,7" is
// accepted, while "3,5", "3,,7" and "3,5,7,9" fail. A count of 0 accepts any text and gives an
// empty list.
std::vector<long long> MxSaveReader::Fields(const std::string& text, size_t count, long long lo, long long hi,
                                            const char* what)
{
    std::vector<long long> out;
    out.reserve(count);
    size_t start = 0;
    while (out.size() < count)
    {
        const size_t comma = text.find(',', start);
        const std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long number = 0;
        if (!ParseInteger(field, number) || number < lo || number > hi)
            break;
        out.push_back(number);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
        // A comma after the last expected number means more text follows, even if it is empty as
        // in "3,5,7,". Clearing the list makes the size test below report it.
        if (out.size() == count) // more fields than expected
        {
            out.clear();
            break;
        }
    }
    if (out.size() != count)
    {
        Fail(std::string(what) + ": expected " + std::to_string(count) + " numbers in range");
        // Unlike the list readers, a failure still gives `count` entries, each `lo`, so callers
        // may index the result at once.
        return std::vector<long long>(count, lo);
    }
    return out;
}
