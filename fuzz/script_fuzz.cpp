// Input scripts of any bytes: parsed, or refused naming the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wr;
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", commands, &error)) {
        fuzz::expectOneLine(error);
        if (error.rfind("fuzz.txt:", 0) != 0) std::abort();
    }
    return 0;
}
