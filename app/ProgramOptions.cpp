/*
 * Turns the command line into a ProgramOptions value and holds the usage text. The parser walks
 * the arguments once, from left to right, and starts from the defaults in the struct. It prints
 * nothing and never exits: a problem is left as text in the error field, which the caller has to
 * test before using the other fields.
 */
#include "ProgramOptions.h"

#include <cstdlib>
#include <cstring>

const char* programUsage()
{
    return "Usage: boardgames [options]\n"
           "  --writable DIR      folder for settings and saved games (default ~/.local/share/boardgames)\n"
           "  --resources DIR     folder that holds res/ (default: the build folder)\n"
           "  --scene NAME        start in a scene by its class name (MxMainScene, MxBadukScene, ...)\n"
           "  --window WxH        window size in pixels (default 1024x600)\n"
           "  --frames N          render N frames on virtual time (with --screenshot)\n"
           "  --screenshot PATH   save the last frame as a PNG and exit\n"
           "  --script FILE       play input events on virtual time (wait, tap, press, move, release,\n"
           "                      tap-node, key, screenshot, dump, quit; one per line)\n"
           "  --check-resources   load every resource and list the missing or broken ones\n"
           "  --help              this text\n"
           "Mouse = touch, Escape = the back key.\n";
}

ProgramOptions parseProgramOptions(int argc, char** argv)
{
    ProgramOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The value is taken as it stands: "--scene --help" asks for a scene
        // named "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
            {
                options.error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--check-resources")
            options.checkResources = true;
        else if (arg == "--writable")
            value(options.writablePath);
        else if (arg == "--resources")
            value(options.resourceRoot);
        else if (arg == "--scene")
            value(options.scene);
        else if (arg == "--screenshot")
            value(options.screenshotPath);
        else if (arg == "--script")
            value(options.scriptPath);
        else if (arg == "--frames")
        {
            if (value(text))
            {
                char* end = nullptr;
                const long n = std::strtol(text.c_str(), &end, 10);
                // The end test refuses trailing text such as "12abc". A number too big for long
                // comes back from strtol as its limit, which the range test catches, and the upper
                // bound keeps the cast to int exact.
                if (*end != '\0' || n < 0 || n > 1000000)
                    options.error = "--frames needs a whole number";
                else
                    options.frames = static_cast<int>(n);
            }
        }
        else if (arg == "--window")
        {
            // Both numbers must be read: "800" alone yields one and is refused. With no value at
            // all, the size still in place passes the range test, so the message from value()
            // stands.
            if (value(text) && std::sscanf(text.c_str(), "%dx%d", &options.width, &options.height) != 2)
                options.error = "--window needs WIDTHxHEIGHT";
            else if (options.width < 64 || options.height < 64 || options.width > 8192 || options.height > 8192)
                options.error = "--window size out of range";
        }
        else
            options.error = "unknown option " + arg;
        // The first error ends the parse, so a later argument cannot overwrite its message.
        if (!options.error.empty())
            break;
    }
    return options;
}
