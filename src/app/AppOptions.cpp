/*
 * Reads the command line from left to right into AppOptions and stops at the first argument it
 * cannot accept, with a message that quotes it. Options that need a value take the next argument
 * through one shared helper, which also moves the loop past it. A screenshot is spread over two
 * options, so its file waits in `pendingShot` until the matching time arrives, and a file still
 * waiting at the end is an error.
 */
#include "app/AppOptions.h"

#include "engine/NumberText.h"
#include "net/ServerDetails.h"

#include <cmath>

namespace {

// The number must fill the whole text: "2.5" is accepted, while "2.5s" stops before the end and is
// refused. Infinity, NaN and negative values are refused too; zero is allowed.
std::optional<double> Seconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = engine::ReadNumber(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    std::optional<std::filesystem::path> pendingShot;
    // Returns a copy of `parsed` with the message set. The options read so far are still in it, so
    // the caller has to look at `error` before using them.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Takes the following argument and advances `i`, so the loop does not read the value again
        // as an option. An empty argument counts as missing, and then `i` stays where it is.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--log") {
            o.log = true;
        } else if (arg == "--gallery") {
            o.gallery = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--autoplay-game") {
            if (!value(v)) {
                return fail("--autoplay-game needs a game kind (bingo or pongo)");
            }
            if (v != "bingo" && v != "pongo") {
                return fail("--autoplay-game takes bingo or pongo, not \"" + v + "\"");
            }
            // It names the automatic player's game, so it turns the player on too.
            o.autoplay = true;
            // The last use of a repeated option wins, here and for the other single-value options;
            // only screenshots add up.
            o.autoplayGame = v;
        } else if (arg == "--server-picker") {
            o.serverPicker = true;
        } else if (arg == "--server") {
            if (!value(v)) {
                return fail("--server needs an address");
            }
            std::string why;
            const auto origin = UnityConstants::ServerDetails::CheckedBaseUrl(v, &why);
            if (!origin) {
                return fail("--server " + v + ": " + why);
            }
            // Keeps the origin that the check returned, not the text that was typed.
            o.server = *origin;
        } else if (arg == "--config") {
            if (!value(v)) {
                return fail("--config needs a file");
            }
            o.config = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) {
                return fail("--data-dir needs a folder");
            }
            o.dataDir = v;
        } else if (arg == "--font") {
            if (!value(v)) {
                return fail("--font needs a font file");
            }
            o.font = v;
        } else if (arg == "--bold-font") {
            if (!value(v)) {
                return fail("--bold-font needs a font file");
            }
            o.boldFont = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                return fail("--screenshot needs a file");
            }
            // A second file before the first one has its time would silently drop the first, so it
            // is refused.
            if (pendingShot) {
                return fail("--screenshot " + pendingShot->string() + " needs --at SECONDS");
            }
            pendingShot = v;
        } else if (arg == "--at") {
            if (!value(v)) {
                return fail("--at needs a number of seconds");
            }
            const auto seconds = Seconds(v);
            if (!seconds) {
                return fail("--at takes a number of seconds, not \"" + v + "\"");
            }
            if (!pendingShot) {
                return fail("--at " + v + " must follow --screenshot FILE");
            }
            // Pairs the waiting file with its time and clears it for the next pair. `--screenshot
            // a.png --at 2 --screenshot b.png --at 5` gives two requests, at 2 and 5 seconds,
            // whereas a second --at right after the first has no file and fails.
            o.screenshots.push_back({*pendingShot, *seconds});
            pendingShot.reset();
        } else if (arg == "--quit-after") {
            if (!value(v)) {
                return fail("--quit-after needs a number of seconds");
            }
            const auto seconds = Seconds(v);
            if (!seconds) {
                return fail("--quit-after takes a number of seconds, not \"" + v + "\"");
            }
            o.quitAfter = *seconds;
        } else {
            return fail("unknown option \"" + arg + "\"");
        }
    }
    // The loop notices a missing time only when another --screenshot follows, so the last file is
    // checked here.
    if (pendingShot) {
        return fail("--screenshot " + pendingShot->string() + " needs --at SECONDS");
    }
    return parsed;
}

// The text is written by hand, apart from the parser: a new option in ParseAppOptions needs its
// lines here, and the exit codes must agree with ExitCode.
std::string AppUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --server URL         connect to this server for this run (https, or http to a\n"
           "                       loopback host); the server picker stores an address\n"
           "  --config FILE        configuration file (default: config.json in the data folder)\n"
           "  --data-dir DIR       folder for settings, device id, log and configuration\n"
           "  --headless           no window; the same frame loop at 60 frames per second\n"
           "  --screenshot FILE --at SECONDS\n"
           "                       write a PNG of the screen at that time (repeatable)\n"
           "  --quit-after SECONDS end the program after that time\n"
           "  --log                log mode on\n"
           "  --gallery            show the gallery of every widget and picture\n"
           "  --server-picker      choose the server address before the game starts\n"
           "  --autoplay           play automatically through the screens (log-in data from\n"
           "                       BINGO_LOGIN_EMAIL and BINGO_LOGIN_PASSWORD)\n"
           "  --autoplay-game KIND the automatic player plays bingo (default) or pongo; implies\n"
           "                       --autoplay\n"
           "  --font FILE, --bold-font FILE\n"
           "                       the fonts (default: DejaVu Sans from the system)\n"
           "  --help               this text\n"
           "Exit codes: 0 done, 1 failure, 2 bad options.\n";
}
