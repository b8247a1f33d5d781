/*
 * Turns the command line into an Options record by way of one table of flags. ParseOptions takes
 * the arguments in pairs, looks the name up with FindFlag and passes the next argument to that
 * row's function, which stores it or returns false. Usage prints the same table, so a new flag
 * needs just its function and a row. Repeatable flags append to a list, while for the others the
 * last one given wins. Several functions store before they check, so the options are not to be
 * used after a failed parse.
 */
#include "tools/worldview/WorldViewOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace worldview {

namespace {

// One row of the flag table. All four members must be set: ParseOptions calls apply without a
// test, and Usage joins the three texts.
struct Flag {
    const char* name;
    const char* value;  // the name of its value in the usage text
    const char* help;
    // Applies the value; false when it is not one the flag takes.
    bool (*apply)(Options& options, const std::string& value);
};

bool SetGame(Options& options, const std::string& value)
{
    // The value is stored first and judged afterwards, as in the other plain text flags: an empty
    // argument overwrites the default and then fails the parse.
    options.game = value;
    return !value.empty();
}

bool SetLevel(Options& options, const std::string& value)
{
    options.level = value;
    return !value.empty();
}

// A whole number of at least 0.
bool ReadCount(const std::string& value, int& count)
{
    const char* end = value.data() + value.size();
    // The number must fill the whole text: "12" is read, "12x" stops before the end and is
    // refused, and an empty text is an error. from_chars skips no blanks and takes no plus sign,
    // so " 5" and "+5" fail too. "-3" is refused by the last test, after count has been set.
    const auto [last, error] = std::from_chars(value.data(), end, count);
    return error == std::errc() && last == end && count >= 0;
}

bool SetFrames(Options& options, const std::string& value)
{
    // 0 is a valid count here; ParseOptions refuses it only together with --shot.
    return ReadCount(value, options.frames);
}

bool SetWeather(Options& options, const std::string& value)
{
    // The upper limit depends on the level, so it is left to WorldViewApplication::SetWeather.
    return ReadCount(value, options.weather);
}

bool SetTimeOfDay(Options& options, const std::string& value)
{
    return ReadCount(value, options.timeOfDay) && options.timeOfDay <= 3;
}

bool SetShot(Options& options, const std::string& value)
{
    options.shot = value;
    return !value.empty();
}

bool SetVariable(Options& options, const std::string& value)
{
    // The first equals sign splits the text, so the value may contain more of them: "a=b=c" sets a
    // to "b=c". "a=" gives an empty value, while "=b" has no name and is refused.
    const size_t equals = value.find('=');
    if (equals == 0 || equals == std::string::npos)
        return false;
    options.variables.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    return true;
}

// NAME@SECONDS, the seconds a finite number of at least 0.
bool SetCameraPath(Options& options, const std::string& value)
{
    const size_t at = value.rfind('@');
    if (at == 0 || at == std::string::npos)
        return false;
    const char* first = value.data() + at + 1;
    const char* end = value.data() + value.size();
    float seconds = 0.0f;
    const auto [last, error] = std::from_chars(first, end, seconds);
    // from_chars also reads "inf" and "nan" as numbers, so the finite test is needed besides the
    // error test.
    if (error != std::errc() || last != end || !std::isfinite(seconds) || seconds < 0.0f)
        return false;
    options.cameraPath = value.substr(0, at);
    options.cameraPathTime = seconds;
    return true;
}

bool SetEditedPath(Options& options, const std::string& value)
{
    options.editedPath = value;
    return !value.empty();
}

bool AddCommand(Options& options, const std::string& value)
{
    // Commands are kept in the order given.
    options.commands.push_back(value);
    return !value.empty();
}

bool AddPostEffect(Options& options, const std::string& value)
{
    options.postEffects.push_back(value);
    return !value.empty();
}

bool SetModel(Options& options, const std::string& value)
{
    options.model = value;
    return !value.empty();
}

// ID,MASK,C0,C1,C2: the skin id and mask in decimal, the three colours in hexadecimal (AARRGGBB).
bool SetCustomSkin(Options& options, const std::string& value)
{
    ai::CustomSkinInfo skin;
    // The two decimal fields are reached through pointers, so a single loop can read all five:
    // fields 0 and 1 go to skin and mask, fields 2 to 4 to colors 0 to 2.
    int32_t* whole[] = {&skin.skin, &skin.mask};
    const char* at = value.data();
    const char* end = value.data() + value.size();
    for (int i = 0; i < 5; ++i) {
        const auto [last, error] = i < 2 ? std::from_chars(at, end, *whole[i]) : std::from_chars(at, end, skin.colors[i - 2], 16);
        // The first four fields must stop at a comma and the fifth at the end, so too few or too
        // many fields both fail. A colour takes no 0x prefix: reading would stop at the x, which
        // is not a comma.
        if (error != std::errc() || (i < 4 ? last == end || *last != ',' : last != end))
            return false;
        at = last + 1;
    }
    // The skin is stored only when all five fields were read, so a bad value leaves the earlier
    // one untouched.
    options.customSkin = skin;
    return true;
}

bool SetAction(Options& options, const std::string& value)
{
    options.action = value;
    return !value.empty();
}

// Five finite numbers separated by commas.
bool SetCamera(Options& options, const std::string& value)
{
    std::array<float, 5> numbers{};
    const char* at = value.data();
    const char* end = value.data() + value.size();
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto [last, error] = std::from_chars(at, end, numbers[i]);
        // "1,2,3,0.5" fails at its fourth number, which meets the end where a comma is due; a
        // sixth number fails because the fifth meets a comma instead of the end.
        if (error != std::errc() || !std::isfinite(numbers[i]) || (i + 1 < numbers.size() ? last == end || *last != ',' : last != end))
            return false;
        at = last + 1;
    }
    options.camera = numbers;
    return true;
}

// Two finite numbers separated by a comma, the whole of [at, end).
bool ReadPair(const char* at, const char* end, std::array<float, 2>& pair)
{
    const auto [comma, first] = std::from_chars(at, end, pair[0]);
    // The end is tested before the comma is read, and a comma found there guarantees that comma +
    // 1 is still within the range. For "3," the second read gets an empty range and reports an
    // error.
    if (first != std::errc() || comma == end || *comma != ',')
        return false;
    const auto [last, second] = std::from_chars(comma + 1, end, pair[1]);
    return second == std::errc() && last == end && std::isfinite(pair[0]) && std::isfinite(pair[1]);
}

bool SetDebugOverlay(Options& options, const std::string& value)
{
    // ReadPair may fill part of the pair before it fails, so callers read into a local and copy it
    // on success.
    std::array<float, 2> cursor{};
    if (!ReadPair(value.data(), value.data() + value.size(), cursor))
        return false;
    options.debugOverlayCursor = cursor;
    return true;
}

// PROTOTYPE@X,Z.
bool AddSpawn(Options& options, const std::string& value)
{
    const size_t at = value.rfind('@');
    std::array<float, 2> place{};
    // The tests for @ must come before ReadPair. Without an @, at + 1 wraps to 0 and "1,2" would
    // be read as a place with no prototype. "car@10,-20" gives the prototype "car" at x 10, z -20.
    if (at == 0 || at == std::string::npos || !ReadPair(value.data() + at + 1, value.data() + value.size(), place))
        return false;
    options.spawns.push_back({value.substr(0, at), place[0], place[1]});
    return true;
}

bool SetDestination(Options& options, const std::string& value)
{
    std::array<float, 2> point{};
    if (!ReadPair(value.data(), value.data() + value.size(), point))
        return false;
    options.destination = point;
    return true;
}

bool SetSkid(Options& options, const std::string& value)
{
    const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), options.skidPoints);
    // Unlike the counts read by ReadCount, 0 is refused here, and the range ends at 10000
    // inclusive.
    return error == std::errc() && last == value.data() + value.size() && options.skidPoints > 0 &&
           options.skidPoints <= 10000;
}

// Every row takes exactly one value, since ParseOptions knows no flag without one. The order of
// the rows is the order in the usage text, and names must differ because FindFlag returns the
// first match. Defaults quoted in the help are text only, so a changed default has to be changed
// here as well.
constexpr Flag kFlags[] = {
    {"--game", "DIR", "the game folder to run in (default: build/game beside the tools)", SetGame},
    {"--level", "FILE", "the level file (default data/maps/demo.ssl)", SetLevel},
    {"--frames", "N", "frames to run after the load (default 1; 0 only loads)", SetFrames},
    {"--shot", "FILE", "writes the last frame as a PNG picture", SetShot},
    {"--set", "NAME=VALUE", "sets a console variable after start-up (repeatable)", SetVariable},
    {"--command", "LINE", "runs a console command before the frames and prints what it printed (repeatable)",
     AddCommand},
    {"--post", "SEQUENCE", "starts a post-effect sequence of data/PostEffects.xml before the frames (repeatable)",
     AddPostEffect},
    {"--weather", "N", "makes the level's weather N current after the load", SetWeather},
    {"--daytime", "N", "restores the time of day N (0 sunrise, 1 day, 2 sunset, 3 night) as a saved game does",
     SetTimeOfDay},
    {"--model", "FILE", "draws only this model of the level's animated models, lit by the level's sun, on a plain background",
     SetModel},
    {"--anim", "ACTION", "the action the --model plays (default STAND1)", SetAction},
    {"--custom-skin", "ID,MASK,C0,C1,C2",
     "the --model wears the custom skin ID (0 the first custom row) through its trade (MASK 0) or war mask, in the "
     "colours C0 to C2 (hexadecimal AARRGGBB)",
     SetCustomSkin},
    {"--camera", "X,Y,Z,YAW,PITCH",
     "places the camera after the load as a player's camera turns: yaw about the vertical, then pitch about the "
     "camera's own horizontal axis, no roll (radians; yaw 0 looks along +z, a positive pitch looks down)",
     SetCamera},
    {"--path", "NAME@SECONDS",
     "places the camera on the level's camera path NAME (camera_paths.xml) at the time, as the cinematic plays it",
     SetCameraPath},
    {"--edit-path", "NAME", "draws the level's camera path NAME as the path editing mode shows it", SetEditedPath},
    {"--skid", "N", "lays a demo tyre track of N points (1..10000) ahead of the camera, one a frame", SetSkid},
    {"--debug-overlay", "X,Y",
     "draws the live world's debug overlay after the world (switched by --set ai_..._debug=1, which alone starts it "
     "too), the mouse cursor at pixel X,Y",
     SetDebugOverlay},
    {"--spawn", "PROTOTYPE@X,Z",
     "places an object of the game's prototype on the terrain at X,Z in the live world after the load (repeatable)",
     AddSpawn},
    {"--destination", "X,Z", "sends the vehicles placed with --spawn to the ground point X,Z by their AI motion",
     SetDestination},
};

const Flag* FindFlag(const char* name)
{
    // The whole name must match, case included, so "--frames=3" is unknown. The result points into
    // the constant table and stays valid.
    for (const Flag& flag : kFlags)
        if (std::strcmp(flag.name, name) == 0)
            return &flag;
    return nullptr;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const Flag* flag = FindFlag(argv[i]);
        if (!flag) {
            error = std::string("unknown argument ") + argv[i];
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(flag->name) + " needs " + flag->value;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--shot --frames 3"
        // names the picture "--frames" and then stops at the unknown argument 3.
        const std::string value = argv[++i];
        if (!flag->apply(options, value)) {
            error = std::string("bad value for ") + flag->name + ": " + value;
            return false;
        }
    }
    // This rule joins two flags, so it waits until all are read and holds in whichever order they
    // were given.
    if (!options.shot.empty() && options.frames == 0) {
        error = "--shot needs at least one frame";
        return false;
    }
    return true;
}

std::string Usage()
{
    std::string text = "usage: worldview [flags]\n";
    for (const Flag& flag : kFlags)
        text += std::string("  ") + flag.name + " " + flag.value + "\n      " + flag.help + "\n";
    return text;
}

}  // namespace worldview
