/*
 * Builds the online settings by laying two JSON files over the built-in values, and prepares and
 * reads the texts exchanged with the server. Read applies the shipped defaults first and the
 * user's file second, so a valid user setting wins. Each setting passes its own check before it
 * replaces the older value, and one bad setting does not spoil the others. Link settings depend on
 * the store scheme, which therefore has to be settled before them.
 */
#include "core/MxOnlineConfig.h"

#include "core/MxSharedResources.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>

namespace {

const char kOnlineUserFile[] = "online.json";

bool IsPlainText(const std::string& text, size_t maxLength)
{
    if (text.empty() || text.size() > maxLength)
        return false;
    // Control characters are refused, while bytes from 0x80 up pass, so UTF-8 text is accepted and
    // maxLength counts bytes. Without the unsigned cast those bytes could be negative and count as
    // control characters.
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool IsDigits(const std::string& text, size_t count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The scheme of an address (lower case) and what follows its colon; false without one.
bool SplitScheme(const std::string& url, std::string& scheme, std::string& rest)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    scheme = Lower(url.substr(0, colon));
    rest = url.substr(colon + 1);
    return true;
}

bool IsHttpAddress(const std::string& text)
{
    std::string scheme, rest;
    if (!IsPlainText(text, MxOnlineConfig::kMaxTextSetting) || text.find(' ') != std::string::npos ||
        !SplitScheme(text, scheme, rest) || (scheme != "http" && scheme != "https"))
        return false;
    // "//" and a host that is not empty.
    return rest.size() > 2 && rest.compare(0, 2, "//") == 0 && rest[2] != '/' && rest[2] != '?' && rest[2] != '#';
}

bool IsServicePath(const std::string& text)
{
    // IsPlainText refuses empty text, which makes the call to front() valid; keep it first.
    return IsPlainText(text, MxOnlineConfig::kMaxTextSetting) && text.front() == '/' && text.find(' ') == std::string::npos;
}

bool IsGuestId(const std::string& text) { return IsPlainText(text, 64); }
bool IsPassword(const std::string& text) { return IsDigits(text, 4); }
bool IsMail(const std::string& text) { return IsPlainText(text, 128) && text.find('@') != std::string::npos; }

// Takes the member when it is a text that passes the check; anything else keeps the old value.
template <typename Check>
void ReadText(const rapidjson::Value& object, const char* key, Check valid, std::string& out)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString())
        return;
    // Taking the length explicitly keeps any NUL inside the text, so the check sees the whole
    // value and not just the part before it.
    std::string value(it->value.GetString(), it->value.GetStringLength());
    if (valid(value))
        out = std::move(value);
}

// The file's text, or empty when it is missing, unreadable or too large to be a setting file.
std::string ReadSmallFile(const std::string& path)
{
    const eng::FileUtils& files = eng::FileUtils::instance();
    const std::string full = files.fullPathForFilename(path);
    if (full.empty())
        return {};
    std::string text = files.getStringFromFile(full);
    if (text.size() > MxOnlineConfig::kMaxFileBytes)
    {
        eng::Log::warning("online", "%s is larger than %zu bytes; it is not read", full.c_str(), MxOnlineConfig::kMaxFileBytes);
        return {};
    }
    return text;
}

void ApplyFile(const std::string& path, stOnlineConfig& config)
{
    const std::string text = ReadSmallFile(path);
    // A missing, empty or oversized file arrives here as empty text and skips the damage warning;
    // the settings simply stay as they were.
    if (!text.empty() && !MxOnlineConfig::Apply(text, config))
        eng::Log::warning("online", "%s is damaged (not one JSON object); its settings are not used", path.c_str());
}

} // namespace

bool MxOnlineConfig::IsStoreScheme(const std::string& scheme)
{
    // A scheme has 1 to 32 characters and starts with a letter; the rest may be letters, digits,
    // '+', '-' or '.'.
    if (scheme.empty() || scheme.size() > 32 || !std::isalpha(static_cast<unsigned char>(scheme[0])))
        return false;
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        }))
        return false;
    // Schemes that open local files, run scripts or carry their own content.
    static const char* const kRefused[] = {"file", "javascript", "vbscript", "data", "blob", "about", "content",
                                           "intent", "jar", "filesystem", "view-source", "resource", "chrome"};
    // The refused names are lower case, so "File" has to be lowered to match "file".
    const std::string lower = Lower(scheme);
    return std::none_of(std::begin(kRefused), std::end(kRefused), [&](const char* refused) { return lower == refused; });
}

bool MxOnlineConfig::IsOpenableLink(const std::string& url, const stOnlineConfig& config)
{
    if (IsHttpAddress(url))
        return true;
    std::string scheme, rest;
    if (!IsPlainText(url, kMaxTextSetting) || url.find(' ') != std::string::npos || !SplitScheme(url, scheme, rest))
        return false;
    return !rest.empty() && IsStoreScheme(config.storeScheme) && scheme == Lower(config.storeScheme);
}

bool MxOnlineConfig::Apply(const std::string& json, stOnlineConfig& config)
{
    rapidjson::Document doc;
    // The iterative parser keeps its nesting on the heap, so deeply nested input cannot exhaust
    // the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    // All changes go into a copy, so config is untouched when parsing fails and is replaced in one
    // step at the end.
    stOnlineConfig read = config;
    ReadText(doc, "server", IsHttpAddress, read.server);
    ReadText(doc, "service_path", IsServicePath, read.servicePath);
    ReadText(doc, "guest_id", IsGuestId, read.guestId);
    ReadText(doc, "guest_password", IsPassword, read.guestPassword);
    auto key = doc.FindMember("guest_key");
    // The key has six digits: 99999 is ignored and the earlier key stays.
    if (key != doc.MemberEnd() && key->value.IsInt() && key->value.GetInt() >= 100000 && key->value.GetInt() <= 999999)
        read.guestKey = key->value.GetInt();
    // The scheme first: the addresses below are checked against it.
    ReadText(doc, "store_scheme", IsStoreScheme, read.storeScheme);
    // The lambda holds read by reference, so it checks against the scheme just taken from this
    // file, or the earlier one if none was accepted.
    const auto isLink = [&read](const std::string& url) { return IsOpenableLink(url, read); };
    ReadText(doc, "store_url", isLink, read.storeUrl);
    auto others = doc.FindMember("other_app_urls");
    // An array of another length is ignored as a whole. With exactly two entries each is judged
    // alone, so a bad first address keeps its old value while the second is still taken.
    if (others != doc.MemberEnd() && others->value.IsArray() && others->value.Size() == 2)
        for (rapidjson::SizeType i = 0; i < 2; ++i)
        {
            const rapidjson::Value& url = others->value[i];
            if (url.IsString() && isLink(std::string(url.GetString(), url.GetStringLength())))
                read.otherAppUrls[i].assign(url.GetString(), url.GetStringLength());
        }
    ReadText(doc, "community_url", isLink, read.communityUrl);
    ReadText(doc, "feedback_mail", IsMail, read.feedbackMail);
    // Addresses of an earlier file that the new scheme no longer allows go back to the built-in ones.
    const stOnlineConfig builtIn;
    // The pairs hold pointers, so the assignment in the loop changes read itself. This covers
    // addresses the file did not mention: if it changes only the scheme from "a" to "b", a stored
    // "a:item" now fails the check.
    for (auto [url, fallback] : {std::make_pair(&read.storeUrl, &builtIn.storeUrl),
                                 std::make_pair(&read.otherAppUrls[0], &builtIn.otherAppUrls[0]),
                                 std::make_pair(&read.otherAppUrls[1], &builtIn.otherAppUrls[1]),
                                 std::make_pair(&read.communityUrl, &builtIn.communityUrl)})
        if (!isLink(*url))
            *url = *fallback;
    config = std::move(read);
    return true;
}

stOnlineConfig MxOnlineConfig::Read()
{
    stOnlineConfig config;
    // The order decides precedence: the user's file starts from the result of the defaults file
    // and overrides it setting by setting.
    ApplyFile(MxRes::kDataOnlineDefaults, config);
    ApplyFile(eng::FileUtils::instance().getWritablePath() + kOnlineUserFile, config);
    return config;
}

// Produces one object such as {"id":"guest","pw":"0000","key":123456}. The writer escapes quotes
// and backslashes, so the texts need no preparation.
std::string MxOnlineConfig::BuildRequestBody(const stOnlineConfig& config)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("id");
    writer.String(config.guestId.c_str(), static_cast<rapidjson::SizeType>(config.guestId.size()));
    writer.Key("pw");
    writer.String(config.guestPassword.c_str(), static_cast<rapidjson::SizeType>(config.guestPassword.size()));
    writer.Key("key");
    writer.Int(config.guestKey);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string MxOnlineConfig::JoinUrl(std::string server, const std::string& path)
{
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server + path;
}

bool MxOnlineConfig::ReadSessionKey(const std::string& body, std::string& out)
{
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (doc.HasParseError() || !doc.IsObject())
        return false;
    auto it = doc.FindMember("session_key");
    // A missing, non-text or overlong key gives false and leaves out unchanged, so the caller has
    // to test the result before using it.
    if (it == doc.MemberEnd() || !it->value.IsString() || it->value.GetStringLength() > kMaxSessionKey)
        return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}
