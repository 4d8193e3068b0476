#pragma once

#include <optional>
#include <string>

// A command line the tool cannot run with; its main prints the message and exits with 2.
struct UsageError {
    std::string message;
};

// Walks a tool's command line one option at a time: `--name VALUE`, `--name=VALUE`, `-o
// VALUE` and flags. Throws UsageError for a value missing or given to a flag.
class ToolArguments {
public:
    ToolArguments(int argc, char** argv) : argc(argc), argv(argv) {}

    // Moves to the next option; false past the last.
    bool Next();
    // The option as given, without any "=VALUE": "--count", "-o".
    const std::string& Name() const { return name; }
    // The option's value: the text after '=' or the next argument.
    std::string Value();
    // True for --help and -h, which take no value.
    bool IsHelp() const;

private:
    int argc;
    char** argv;
    int at = 0;
    std::string name;
    std::optional<std::string> inlineValue;
};
