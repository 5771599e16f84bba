// The online settings ("online.json") and the online answer on any text: whatever a file holds,
// every address the settings keep is one a link button may open, the server is an http(s)
// address and the request body is JSON; an answer gives a session key or nothing.
#include "FuzzFolder.h"

#include "core/MxOnlineConfig.h"

#include <rapidjson/document.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    stOnlineConfig config;
    MxOnlineConfig::Apply(text, config);
    for (const std::string* link : {&config.storeUrl, &config.otherAppUrls[0], &config.otherAppUrls[1], &config.communityUrl})
        FuzzCheck(MxOnlineConfig::IsOpenableLink(*link, config));
    FuzzCheck(MxOnlineConfig::IsOpenableLink(config.server, stOnlineConfig()));
    const std::string body = MxOnlineConfig::BuildRequestBody(config);
    rapidjson::Document document;
    document.Parse(body.data(), body.size());
    FuzzCheck(!document.HasParseError() && document.IsObject());
    MxOnlineConfig::JoinUrl(config.server, config.servicePath);

    std::string key;
    if (MxOnlineConfig::ReadSessionKey(text, key))
        FuzzCheck(key.size() <= MxOnlineConfig::kMaxSessionKey);
    else
        FuzzCheck(key.empty());

    // The same text as the user's file in the writable folder.
    WriteFuzzFile("online.json", data, size);
    const stOnlineConfig read = MxOnlineConfig::Read();
    FuzzCheck(MxOnlineConfig::IsOpenableLink(read.storeUrl, read));
    return 0;
}
