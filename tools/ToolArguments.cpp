/*
 * Next moves a cursor over argv and Value may move it once more, so a value taken from the next
 * argument is not met again as an option.
 */
#include "tools/ToolArguments.h"

bool ToolArguments::Next() {
    // The first call steps past argv[0], the program's own name.
    if (++at >= argc) {
        return false;
    }
    name = argv[at];
    inlineValue.reset();
    if (name.starts_with("--")) {
        // The first '=' splits: `--a=b=c` gives the name --a and the value b=c.
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
    }
    return true;
}

std::string ToolArguments::Value() {
    if (inlineValue) {
        return *inlineValue;
    }
    if (at + 1 >= argc) {
        throw UsageError{name + " needs a value"};
    }
    return argv[++at];
}

bool ToolArguments::IsHelp() const {
    if (name != "--help" && name != "-h") {
        return false;
    }
    if (inlineValue) {
        throw UsageError{"--help takes no value"};
    }
    return true;
}
