// The string table and the rule-text escape on any input.
#include "FuzzFolder.h"

#include "core/MxRuleStringMgr.h"
#include "core/MxStringMgr.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    MxStringMgr* table = MxStringMgr::GetInstance();
    std::string error;
    FuzzCheck(MxStringMgr::CheckText(text, error) == error.empty());
    table->LoadFromText(text);
    // Look up the first token of every line, in every language.
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // find may give npos or a tab on a later line, and the minimum with end keeps the id on
        // this line. For "ab\ncd\tx" the first id is "ab".
        const size_t tab = std::min(text.find('\t', start), end);
        const std::string id = text.substr(start, tab - start);
        for (int language = 0; language <= 10; ++language)
            FuzzCheck(table->GetString(id.c_str(), language) != nullptr);
        start = end + 1;
    }

    std::string rules = text;
    MxRuleStringMgr::EnterConvert(rules);
    FuzzCheck(rules.size() == text.size());
    std::string cstring = text;
    MxStringMgr::EnterConvert(cstring.data());
    // The input may hold zero bytes, where strlen stops, so both sides measure the text up to the
    // first one. The conversion in place must neither shorten nor lengthen that part.
    FuzzCheck(std::strlen(cstring.c_str()) == std::strlen(text.c_str()));
    return 0;
}
