#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct HttpResponse
{
    std::string tag;        // the request's tag
    long status = 0;        // HTTP status; 0 when no answer came
    std::string body;       // the answer (kept for error statuses too; empty when refused)
    std::string error;      // why it failed; empty on success
    bool succeeded = false; // a whole answer with a 2xx status arrived
};

struct HttpRequest
{
    enum class Method
    {
        Get,
        Post,
    };

    Method method = Method::Get;
    std::string url;                  // http:// or https:// only
    std::vector<std::string> headers; // "Name: value"
    std::string body;                 // sent with POST; never logged
    std::string tag;
    std::function<void(const HttpResponse&)> callback; // runs on the main thread
};

} // namespace eng
