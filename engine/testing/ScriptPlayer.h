#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace eng {

class TestDriver;

// Plays a list of input events on virtual time, one per line:
//   wait SECONDS | tap X Y | press X Y | move X Y | release X Y | tap-node NAME
//   key NAME (escape/back, enter, digits) | screenshot PATH | dump PATH | quit
// Coordinates are design units. Blank lines and lines starting with '#' are skipped.
// Every alert the program raises while the script runs is written to `out` as one line,
// "alert: TITLE: TEXT", so a scripted run shows refusals.
class ScriptPlayer
{
public:
    explicit ScriptPlayer(TestDriver& driver);
    ScriptPlayer(TestDriver& driver, std::ostream& out) : m_driver(driver), m_out(out) {}

    // False at the first line that cannot be carried out; error() names it.
    bool run(const std::string& script);
    bool runFile(const std::string& path);
    const std::string& error() const { return m_error; }
    bool quitRequested() const { return m_quit; }
    // Asked before every line and every frame of a wait: true ends the script there, as "quit"
    // does (the program's termination signal).
    void setStopCheck(std::function<bool()> stop) { m_stop = std::move(stop); }

private:
    bool runLine(const std::string& line);
    void printNewAlerts();

    TestDriver& m_driver;
    std::ostream& m_out;
    size_t m_alertsShown = 0;
    std::string m_error;
    bool m_quit = false;
    std::function<bool()> m_stop;
};

} // namespace eng
