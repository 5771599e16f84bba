#pragma once

#include <string>

// The command line of the desktop program.
struct ProgramOptions
{
    std::string writablePath;  // empty: the XDG data folder
    std::string resourceRoot;  // empty: where the build put res/
    std::string scene;         // class name of the first scene
    std::string screenshotPath;
    std::string scriptPath;
    int frames = -1;           // with a screenshot: frames rendered first
    int width = 1024;
    int height = 600;
    bool checkResources = false;
    bool help = false;
    bool version = false;
    bool verbose = false;      // info and debug lines in the log too
    std::string error;         // set when the command line cannot be used
};

ProgramOptions parseProgramOptions(int argc, char** argv);
const char* programUsage();
const char* programVersion();
