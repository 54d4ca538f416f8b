/*
 * Turns the text of an input script into a list of timed commands. Loading reads the file under a
 * size cap and hands its text to the parser, which cuts it into lines, drops comments, splits the
 * rest into words and checks them against the form of the named command. The first bad line ends
 * the parse with one message. Nothing is played here: the commands come out in file order, with
 * times that never decrease.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/bounded_read.h"
#include "platform/core/safe_text.h"

namespace wr {

namespace {

// A script of more than this is not one a person or a tool wrote.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// The character filter still lets through words such as "1-2" or "e"; the end check refuses them,
// since strtod must have used up the whole word. "1e999" overflows to infinity and is refused too.
// `out` may have changed even when this returns false.
bool number(const std::string& word, double& out) {
    // Plain decimal only: strtod would also take hex ("0x10") and "inf".
    if (word.empty() || word.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Split on the C locale's white space, as a stream's >> would; by hand, so the browser's
// download carries no streams.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at])) ++at;
        const std::size_t from = at;
        while (at < line.size() && !blank(line[at])) ++at;
        // Blanks at the end of a line leave `at` equal to `from`, so no empty word is added.
        if (at > from) out.push_back(line.substr(from, at - from));
    }
    return out;
}

}  // namespace

// On a bad line `out` keeps the commands read before it, so use it only when this returns true.
bool parseInputScript(const std::string& text, const std::string& name,
                      std::vector<ScriptCommand>& out, std::string* error) {
    out.clear();
    std::string line;
    int lineNo = 0;
    double lastTime = 0.0;
    // Line by line as getline gives them: a last line needs no newline, and none follows one.
    for (std::size_t at = 0; at < text.size();) {
        // For "a\nb" the lines are [0,1) and [2,3); with no newline left, `end` is the text's
        // size, and `at` goes one past it and ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        line.assign(text, at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the file.
        ++lineNo;
        // The cut knows no quoting, so an argument cannot hold a '#'.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            if (error) *error = shownName(name, 160) + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (!number(w[0], c.time) || c.time < 0.0) return fail("expected a time in seconds first");
        // Equal times pass, so several commands may share one moment.
        if (c.time < lastTime) return fail("times must not go backwards");
        lastTime = c.time;
        if (w.size() < 2) return fail("expected a command after the time");
        const std::string& op = w[1];
        const std::string shownOp = shownName(op, 32);
        // Cannot wrap below zero: fewer than two words were refused above.
        const std::size_t args = w.size() - 2;
        double x = 0.0, y = 0.0;
        if (op == "key") {
            // The count is tested first, so w[2] and w[3] are read only when they exist.
            if (args != 2 || (w[2] != "Horizontal" && w[2] != "Vertical") || !number(w[3], x) || x < -1.0 || x > 1.0)
                return fail("expected: key Horizontal|Vertical <-1..1>");
            c.op = ScriptOp::Key;
            c.text = w[2];
            c.a = static_cast<float>(x);
        } else if (op == "down" || op == "move") {
            if (args != 2 || !number(w[2], x) || !number(w[3], y)) return fail("expected: " + shownOp + " <x> <y>");
            c.op = op == "down" ? ScriptOp::Down : ScriptOp::Move;
            c.a = static_cast<float>(x);
            c.b = static_cast<float>(y);
        } else if (op == "up" || op == "quit") {
            if (args != 0) return fail("'" + shownOp + "' takes nothing more");
            c.op = op == "up" ? ScriptOp::Up : ScriptOp::Quit;
        } else if (op == "press" || op == "dump") {
            if (args != 1) return fail("expected: " + op + (op == "press" ? " <object path>" : " <file>"));
            c.op = op == "press" ? ScriptOp::Press : ScriptOp::Dump;
            c.text = w[2];
        } else if (op == "goto") {
            if (args < 1 || args > 2 || (args == 2 && (!number(w[3], x) || x <= 0.0)))
                return fail("expected: goto <object> [radius > 0]");
            c.op = ScriptOp::Goto;
            c.text = w[2];
            c.a = args == 2 ? static_cast<float>(x) : 0.5f;
        } else {
            return fail("unknown command '" + shownOp + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

// When the file cannot be read, `out` is left as it was.
bool loadInputScript(const std::string& path, std::vector<ScriptCommand>& out, std::string* error) {
    std::string text;
    const fs::ReadResult read = fs::readBounded(path, kMaxScriptBytes, text);
    if (read != fs::ReadResult::Ok) {
        const std::string why = read == fs::ReadResult::Missing || read == fs::ReadResult::Unreadable
                                    ? "cannot open the input script"
                                    : "the input script is " + fs::readProblem(read, kMaxScriptBytes);
        if (error) *error = shownName(path, 160) + ": " + why;
        return false;
    }
    return parseInputScript(text, path, out, error);
}

}  // namespace wr
