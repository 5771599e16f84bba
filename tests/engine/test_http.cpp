/*
 * Runs an HttpClient against real loopback sockets and checks what goes over the wire, what comes
 * back and on which thread the callback runs. A scripted server plays its answers on its own
 * thread and records each request under a mutex, while the fixture drives the Director's frames
 * from the test thread. An answer therefore takes two steps: the transfer ends, which lowers the
 * pending count, and a later frame delivers it to the callback. Tests that need to see the gap
 * between the two wait for idle without running frames; the others pump frames until enough
 * answers have arrived. The waits have deadlines, so a broken client gives a failed check and not
 * a hang.
 */
#include "engine/base/Director.h"
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace eng;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// An HTTP server on 127.0.0.1 that answers one connection per scripted answer, in order,
// then stops. Everything it does is bounded in time.
class TinyHttpServer
{
public:
    // Filled by position in the tests: {200, "", true, true} is a silent answer, and {200, big,
    // false} one without a length.
    struct Answer
    {
        int status = 200;
        std::string body;
        bool withLength = true; // false: the end of the body is the end of the connection
        bool silent = false;    // read the request, never answer
    };
    struct Received
    {
        std::string method;
        std::string path;
        // The request line and headers without the closing blank line. Each header is thus
        // preceded by CR LF, which the tests include in their searches to match only at the start
        // of a line.
        std::string head;
        std::string body;
    };

    // The socket is already listening when the constructor returns, so a client may connect at
    // once; the connection waits in the backlog until the thread accepts it.
    explicit TinyHttpServer(std::vector<Answer> answers) : m_answers(std::move(answers))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The number is
        // read back with getsockname below.
        address.sin_port = 0;
        const int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Reported with ADD_FAILURE because the fatal ASSERT macros return from the function and
        // cannot be used in a constructor.
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 8) != 0)
            ADD_FAILURE() << "cannot listen on loopback: " << std::strerror(errno);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, because serve() uses the listener at once.
        m_thread = std::thread([this] { serve(); });
    }

    // The order matters: the flag ends the waiting loops, join waits for the thread to leave them,
    // and only then is the listener closed, since the thread may still be polling it.
    ~TinyHttpServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listener);
    }

    std::string url(const std::string& path = "/") const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Returns a copy made under the lock, so the caller can inspect it while the server thread
    // goes on adding requests.
    std::vector<Received> received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

    // Returns false if fewer than `count` requests were read completely within 3 s. It runs no
    // frames, so no callback is delivered meanwhile.
    bool waitForRequests(size_t count) const
    {
        const auto deadline = Clock::now() + 3s;
        while (Clock::now() < deadline)
        {
            if (received().size() >= count)
                return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

private:
    bool timeLeft() const { return !m_stop && Clock::now() < m_deadline; }

    // Waits for `fd` to become readable while the server may still run.
    bool waitReadable(int fd) const
    {
        while (timeLeft())
        {
            // Polls in slices of 20 ms so that a stop request or the deadline is noticed soon. A
            // hang-up also counts as readable; the recv or accept that follows then reports it.
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

    // Handles one connection at a time, so a second client waits in the backlog while the first is
    // served. The thread ends when the script is used up, the server is stopped or its deadline
    // passes.
    void serve()
    {
        for (const Answer& answer : m_answers)
        {
            if (!waitReadable(m_listener))
                return;
            const int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            // A request that cannot be read completely still uses up its scripted answer; the
            // connection is just closed.
            if (readRequest(connection) && !answer.silent)
                writeAnswer(connection, answer);
            // Keeps the silent connection open. Closing it would show the client an ended
            // connection, where the tests want one that stays quiet until a timeout or a shutdown.
            while (answer.silent && timeLeft())
                std::this_thread::sleep_for(5ms);
            close(connection);
        }
    }

    // Collects bytes until the head and the announced body are complete, then records the request.
    // Returns false on a stop, a deadline, a closed connection or an error, and records nothing
    // then.
    bool readRequest(int connection)
    {
        std::string data;
        size_t headEnd = std::string::npos;
        size_t bodyLength = 0;
        char buffer[4096];
        // The 4 is the blank line's CR LF CR LF. With the head ending at 120 and a Content-Length
        // of 2, reading goes on until 126 bytes are there.
        while (headEnd == std::string::npos || data.size() < headEnd + 4 + bodyLength)
        {
            if (!waitReadable(connection))
                return false;
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            data.append(buffer, static_cast<size_t>(n));
            // Searches all the data so far, because the blank line may be split between two reads.
            // Once it is found, this block is not entered again.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos)
            {
                // Without the header the body length stays 0, which suits a GET. A match beyond
                // the head belongs to the body and is ignored. The 16 skips the header name, colon
                // and space, and stoul stops at the CR.
                const size_t at = data.find("Content-Length: ");
                if (at != std::string::npos && at < headEnd)
                    bodyLength = std::stoul(data.substr(at + 16));
            }
        }
        Received request;
        request.head = data.substr(0, headEnd);
        request.body = data.substr(headEnd + 4, bodyLength);
        // For "GET /a HTTP/1.1" the first space is at 3 and the next at 6, so the method is "GET"
        // and the path takes 6 - 3 - 1 = 2 characters, "/a".
        const size_t space = request.head.find(' ');
        request.method = request.head.substr(0, space);
        request.path = request.head.substr(space + 1, request.head.find(' ', space + 1) - space - 1);
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the answer is written, so a test that has received an answer also finds
        // its request in received().
        m_received.push_back(std::move(request));
        return true;
    }

    static void writeAnswer(int connection, const Answer& answer)
    {
        std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\nConnection: close\r\n";
        // Without this header the client learns the size only by reading until the connection
        // closes.
        if (answer.withLength)
            text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        text += "\r\n" + answer.body;
        size_t sent = 0;
        while (sent < text.size())
        {
            // The client may hang up early (an answer too large): no SIGPIPE.
            const ssize_t n = send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            // A client that has gone away just ends the answer; whether that is right is for the
            // test to judge from the client's side.
            if (n <= 0)
                return;
            // send may take only part of the text, so the loop continues from what was accepted.
            sent += static_cast<size_t>(n);
        }
    }

    std::vector<Answer> m_answers;
    int m_listener = -1;
    int m_port = 0;
    // Atomic because the destroying thread sets it while the server thread reads it.
    std::atomic<bool> m_stop{false};
    // Counts from construction and covers the whole script, not each connection, so a test must
    // finish all its requests within these 5 s.
    const Clock::time_point m_deadline = Clock::now() + 5s;
    // Mutable so that the const received() can lock it.
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
    std::thread m_thread;
};

// A loopback port with nothing listening: bound but not listening, so nobody takes it.
class RefusingPort
{
public:
    // Gets its port number the same way as the server above, but never calls listen, so a
    // connection attempt is refused at once instead of waiting for a timeout.
    RefusingPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { close(m_socket); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Holds the client under test and logs each answer in three parallel vectors: the same index gives
// the response, its thread and whether a frame was running.
class HttpFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::instance().reset();
        // Both limits are shorter than the 3 s the waiting helpers allow, so a stuck transfer ends
        // as a failed answer before the helpers give up.
        client.setConnectTimeout(1.0f);
        client.setTimeout(1.0f);
    }
    void TearDown() override
    {
        // Stops the client before the Director is reset. A server made in the test body is already
        // destroyed by now.
        client.shutdown();
        Director::instance().reset();
    }

    // The callback writes to the fixture without a lock, which relies on delivery happening on the
    // test thread. The stored thread ID is what the first test checks this with.
    HttpClient::Callback record()
    {
        return [this](const HttpResponse& response) {
            responses.push_back(response);
            threads.push_back(std::this_thread::get_id());
            inFrame.push_back(m_inFrame);
        };
    }

    // The flag is true only while mainLoop runs, so a callback made at another time is logged with
    // false.
    void frame()
    {
        m_inFrame = true;
        Director::instance().mainLoop(1.0f / 60.0f);
        m_inFrame = false;
    }

    // Runs frames until `count` answers have arrived (or 3 s of real time went by).
    void pumpUntil(size_t count)
    {
        // `count` is the total since the test began, not the number of new answers. Tests check
        // the size afterwards, because the loop may also end by its deadline.
        const auto deadline = Clock::now() + 3s;
        while (responses.size() < count && Clock::now() < deadline)
        {
            frame();
            std::this_thread::sleep_for(1ms);
        }
    }

    // Waits for transfers to end without running a frame, which leaves finished answers
    // undelivered.
    void waitIdle()
    {
        const auto deadline = Clock::now() + 3s;
        while (client.getPendingCount() > 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }

    HttpClient client;
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> threads;
    std::vector<bool> inFrame;

private:
    bool m_inFrame = false;
};

TEST_F(HttpFixture, PostSendsBodyAndHeadersAndAnswersInsideTheFrameLoop)
{
    TinyHttpServer server({{200, R"({"session_key":"k-42"})"}});
    const std::string json = R"({"id":"guest","pw":"1234","key":654321})";
    ASSERT_TRUE(client.post(server.url("/WcfService/Service"), json, {"X-Client: boardgames"}, "POST test2", record()));

    waitIdle();
    ASSERT_EQ(client.getPendingCount(), 0u);
    // The transfer is over by now; the pause gives a wrongly early callback time to show up.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(responses.empty()) << "delivered outside the frame loop";

    // A single frame must deliver the finished answer.
    frame();
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_TRUE(inFrame[0]);
    const HttpResponse& r = responses[0];
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.tag, "POST test2");
    EXPECT_EQ(r.body, R"({"session_key":"k-42"})");
    EXPECT_EQ(r.error, "");

    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/WcfService/Service");
    EXPECT_NE(received[0].head.find("\r\nContent-Type: application/json"), std::string::npos);
    EXPECT_NE(received[0].head.find("\r\nX-Client: boardgames"), std::string::npos);
    // A client that sends Expect may hold its body back for an interim answer, which this server
    // does not send.
    EXPECT_EQ(received[0].head.find("Expect:"), std::string::npos);
    EXPECT_EQ(received[0].body, json);
}

// All four requests are queued before any frame runs, so the order of the answers shows that the
// queue is kept in order.
TEST_F(HttpFixture, QueuedRequestsAnswerInOrderWithTheirStatus)
{
    TinyHttpServer server({{200, "hello"}, {500, "oops"}, {404, ""}, {204, ""}});
    client.get(server.url("/a"), {}, "ok", record());
    client.post(server.url("/b"), "{}", {"Content-Type: text/plain"}, "error", record());
    client.get(server.url("/c"), {}, "missing", record());
    client.get(server.url("/d"), {}, "empty", record());
    pumpUntil(4);
    ASSERT_EQ(responses.size(), 4u);

    struct Expected
    {
        const char* tag;
        long status;
        const char* body;
        bool succeeded;
    };
    // Success depends on the status, not on having got an answer: 200 and 204 succeed, 404 and 500
    // do not. The failed 500 still hands over its body.
    const Expected expected[] = {
        {"ok", 200, "hello", true},
        {"error", 500, "oops", false},
        {"missing", 404, "", false},
        {"empty", 204, "", true},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(expected[i].tag);
        EXPECT_EQ(responses[i].tag, expected[i].tag);
        EXPECT_EQ(responses[i].status, expected[i].status);
        EXPECT_EQ(responses[i].body, expected[i].body);
        EXPECT_EQ(responses[i].succeeded, expected[i].succeeded);
        EXPECT_EQ(responses[i].error.empty(), expected[i].succeeded);
    }
    const auto received = server.received();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[1].method, "POST");
    // A Content-Type given by the caller is not doubled.
    EXPECT_EQ(received[1].head.find("application/json"), std::string::npos);
}

// Status 0 tells a connection that never worked from an HTTP error such as 500.
TEST_F(HttpFixture, RefusedPortIsAFailureWithoutAStatus)
{
    RefusingPort port;
    client.post(port.url(), "{}", {}, "refused", record());
    pumpUntil(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].status, 0);
    EXPECT_EQ(responses[0].tag, "refused");
    EXPECT_FALSE(responses[0].error.empty());
}

TEST_F(HttpFixture, SilentServerTimesOut)
{
    TinyHttpServer server({{200, "", true, true}});
    // Much shorter than the 5 s the server holds the connection, so the client's own timeout has
    // to end the transfer. The 2 s bound below leaves room for a slow machine.
    client.setTimeout(0.3f);
    const auto start = Clock::now();
    client.get(server.url(), {}, "slow", record());
    pumpUntil(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_FALSE(responses[0].succeeded);
    EXPECT_EQ(responses[0].status, 0);
    EXPECT_NE(responses[0].error.find("timed out"), std::string::npos) << responses[0].error;
}

// The 5000-byte body is refused both when its length is announced and when it only shows while
// reading. The 1000-byte one passes, so the cap itself is still allowed.
TEST_F(HttpFixture, AnswersAboveTheSizeCapFail)
{
    const std::string big(5000, 'x');
    const std::string exact(1000, 'y');
    TinyHttpServer server({{200, big, true}, {200, big, false}, {200, exact, false}});
    client.setMaxResponseSize(1000);
    client.get(server.url(), {}, "declared", record());
    client.get(server.url(), {}, "streamed", record());
    client.get(server.url(), {}, "at the cap", record());
    pumpUntil(3);
    ASSERT_EQ(responses.size(), 3u);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(responses[i].tag);
        EXPECT_FALSE(responses[i].succeeded);
        // No part of an oversized body is handed over.
        EXPECT_TRUE(responses[i].body.empty());
        EXPECT_NE(responses[i].error.find("larger than 1000"), std::string::npos) << responses[i].error;
    }
    EXPECT_TRUE(responses[2].succeeded);
    EXPECT_EQ(responses[2].body, exact);
}

TEST_F(HttpFixture, UnusableRequestsFailWithoutNetworkUse)
{
    RefusingPort port;
    client.get("", {}, "no url", record());
    client.get("ftp://127.0.0.1/", {}, "not http", record());
    // The CR LF inside the value would end the line and start a second header of its own.
    client.get(port.url(), {"X-Bad: a\r\nX-Injected: b"}, "bad header", record());
    // These failures too arrive through the callback in a frame, not as a call made from within
    // get().
    pumpUntil(3);
    ASSERT_EQ(responses.size(), 3u);
    for (const HttpResponse& r : responses)
    {
        SCOPED_TRACE(r.tag);
        EXPECT_FALSE(r.succeeded);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpFixture, ShutdownStopsTheTransferAndNoCallbackRunsAfterIt)
{
    TinyHttpServer server({{200, "", true, true}});
    // Long enough that the timeout cannot be what ends the transfer.
    client.setTimeout(10.0f);
    client.get(server.url(), {}, "held", record());
    client.get(server.url(), {}, "queued", record());
    // Makes sure the first request has reached the server, so the shutdown hits a running transfer
    // while the second one still waits.
    ASSERT_TRUE(server.waitForRequests(1));

    const auto start = Clock::now();
    client.shutdown();
    // Far below the 10 s timeout, so shutdown has to abort the transfer and not wait for it.
    EXPECT_LT(Clock::now() - start, 500ms);
    EXPECT_TRUE(client.isShutDown());
    EXPECT_FALSE(client.get(server.url(), {}, "late", record()));
    // Frames after the shutdown would deliver any callback still queued: the held, the queued or
    // the late one.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(responses.empty());
}

TEST_F(HttpFixture, AnswerWaitingForTheNextFrameIsDroppedByShutdown)
{
    TinyHttpServer server({{200, "done"}});
    client.get(server.url(), {}, "arrived", record());
    waitIdle();
    // Proves that the transfer finished; since no frame has run, the answer must still be waiting
    // when shutdown is called.
    ASSERT_EQ(client.getPendingCount(), 0u);
    client.shutdown();
    frame();
    EXPECT_TRUE(responses.empty());
}

} // namespace
