#pragma once
// Scripted input: one command a line, times in seconds, '#' starts a comment.
//   0.0 key Horizontal 1 | 3.0 down 640 360 | 3.1 move 760 360 | 4.0 up
//   5.0 press Upgrade_Dialog/BTN_Speed | 6.0 goto Hotspot_Pill 0.5 | 9.0 dump /tmp/a.json | 12 quit
#include <string>
#include <vector>

namespace wr {

enum class ScriptOp { Key, Down, Move, Up, Press, Goto, Dump, Quit };

struct ScriptCommand {
    double time = 0.0;
    ScriptOp op = ScriptOp::Quit;
    std::string text;   ///< axis name, object path, or file
    float a = 0.0f;     ///< axis value, x, or goto radius
    float b = 0.0f;     ///< y
    int line = 0;
};

/// Parses a whole script; on a bad line returns false with "<name>:<line>: <reason>".
bool parseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptCommand>& out, std::string* error);
bool loadInputScript(const std::string& path, std::vector<ScriptCommand>& out, std::string* error);

}  // namespace wr
