#pragma once

#include <cstddef>
#include <string>

// Where the online test goes and the addresses the main menu's link buttons open. The built-in
// values match "data/online_defaults.json"; "online.json" in the writable folder overrides any
// of them (data/online.md lists the keys).
struct stOnlineConfig
{
    std::string server = "http://127.0.0.1:8080";
    std::string servicePath = "/WcfService/Service";
    std::string guestId = "guest";
    std::string guestPassword = "2016";
    int guestKey = 216281;
    // The one scheme besides http and https that links may use: the store's own.
    std::string storeScheme = "market";
    std::string storeUrl = "https://play.google.com/store/apps/details?id=org.boardgames.app";
    std::string otherAppUrls[2] = {
        "https://play.google.com/store/apps/details?id=org.boardgames.cards",
        "https://play.google.com/store/apps/details?id=org.boardgames.dominoes",
    };
    std::string communityUrl = "https://boardgames.example.org/community";
    std::string feedbackMail = "feedback@example.org";
};

// Reads and checks the online settings and the server's answer; no engine state changes.
class MxOnlineConfig
{
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxTextSetting = 2048;
    static constexpr size_t kMaxSessionKey = 1024;

    // The keys of one JSON object over `config`: a key whose value has the wrong type or form
    // is skipped alone. False, with nothing changed, when the text is not one JSON object.
    static bool Apply(const std::string& json, stOnlineConfig& config);
    // The built-in values, then the resources' defaults, then the writable folder's file; a
    // file that is missing, too large or not JSON is skipped whole (a damaged one is logged).
    static stOnlineConfig Read();

    // Whether a link button may open `url`: an http or https address with a host, or an
    // address of the store's own scheme; never a file, script or any other scheme.
    static bool IsOpenableLink(const std::string& url, const stOnlineConfig& config);
    // A scheme name the store may have: letters, digits, "+", "-" and "." after a letter, and
    // none that opens files, scripts or data.
    static bool IsStoreScheme(const std::string& scheme);

    static std::string BuildRequestBody(const stOnlineConfig& config);
    static std::string JoinUrl(std::string server, const std::string& path);
    // The answer's text member "session_key"; false for anything else (garbage, deep nesting).
    static bool ReadSessionKey(const std::string& body, std::string& out);
};
