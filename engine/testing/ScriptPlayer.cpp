/*
 * Plays a text script against a TestDriver, one command per line. run skips blank lines and #
 * comments, passes the rest to runLine, and prints the alerts recorded meanwhile. A failing
 * command leaves its reason in m_error, to which run adds the line number before it stops. m_quit
 * ends the loop as a success, and run does not clear it.
 */
#include "engine/testing/ScriptPlayer.h"

#include "engine/testing/TestDriver.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace eng {

namespace {

// Keeps each alert on a single line of output.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

ScriptPlayer::ScriptPlayer(TestDriver& driver) : ScriptPlayer(driver, std::cout) {}

// m_alertsShown is the index of the first alert not yet printed. If 3 were shown, then the records
// are cleared and one arrives, 1 < 3 resets the index and the new one is printed.
void ScriptPlayer::printNewAlerts()
{
    const auto& alerts = m_driver.getAlerts();
    if (alerts.size() < m_alertsShown) // the records were cleared
        m_alertsShown = 0;
    for (; m_alertsShown < alerts.size(); ++m_alertsShown)
        m_out << "alert: " << oneLine(alerts[m_alertsShown].title) << ": " << oneLine(alerts[m_alertsShown].message)
              << std::endl;
}

bool ScriptPlayer::runFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        m_error = "cannot read script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return run(text.str());
}

bool ScriptPlayer::run(const std::string& script)
{
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    // Alerts from before the script count as shown.
    m_alertsShown = m_driver.getAlerts().size();
    while (!m_quit && std::getline(lines, line))
    {
        if (m_stop && m_stop())
        {
            m_quit = true;
            break;
        }
        // Counted before blank lines and comments are skipped, so errors give the line's place in
        // the script, from 1.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        const bool done = runLine(line.substr(first));
        // Comes before the failure test, so alerts raised by a failing line are printed too.
        printNewAlerts();
        if (!done)
        {
            m_error = "line " + std::to_string(number) + ": " + m_error;
            return false;
        }
    }
    return true;
}

bool ScriptPlayer::runLine(const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    auto point = [&](Vec2& p) { return static_cast<bool>(words >> p.x >> p.y); };
    // Takes the remainder of the line, so names and paths may contain spaces.
    auto rest = [&] {
        std::string text;
        std::getline(words >> std::ws, text);
        return text;
    };

    Vec2 p;
    if (command == "wait")
    {
        float seconds = 0;
        // The comma expression stores the message and then returns false.
        if (!(words >> seconds) || seconds < 0)
            return m_error = "wait needs a number of seconds", false;
        // With a stop callback the wait runs frame by frame, so it can end early.
        if (!m_stop)
            m_driver.advance(seconds);
        else
            for (int frame = TestDriver::frameCount(seconds); frame > 0 && !m_stop(); --frame)
                m_driver.frames(1);
    }
    else if (command == "tap" || command == "press" || command == "move" || command == "release")
    {
        if (!point(p))
            return m_error = command + " needs X Y", false;
        if (command == "tap")
            m_driver.tap(p);
        else if (command == "press")
            m_driver.press(p);
        else if (command == "move")
            m_driver.move(p);
        else
            m_driver.release(p);
        // Gives the scene a frame to react before the next line.
        if (command != "tap")
            m_driver.frames(1);
    }
    else if (command == "tap-node")
    {
        const std::string name = rest();
        if (!m_driver.tapNode(name))
            return m_error = "no visible node named " + name, false;
    }
    else if (command == "key")
    {
        const std::string name = rest();
        const KeyCode key = TestDriver::keyFromName(name);
        if (key == KeyCode::Unknown)
            return m_error = "unknown key " + name, false;
        m_driver.key(key);
    }
    else if (command == "screenshot")
    {
        const std::string path = rest();
        if (!m_driver.screenshot(path))
            return m_error = "cannot write screenshot " + path, false;
    }
    else if (command == "dump")
    {
        const std::string path = rest();
        std::ofstream out(path);
        // A file that did not open fails here as well.
        if (!(out << m_driver.dump() << '\n'))
            return m_error = "cannot write dump " + path, false;
    }
    else if (command == "quit")
    {
        m_quit = true;
    }
    else
    {
        return m_error = "unknown command " + command, false;
    }
    return true;
}

} // namespace eng
