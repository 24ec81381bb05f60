#pragma once
// lumo-cli command groups. Each cli_*.cpp file registers its groups with a static
// Registration; main() dispatches on the first argument.
// Exit codes: 0 success, 1 the operation failed, 2 bad usage.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumo::cli {

inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// The arguments after the group name. Options are "--name value" or "--flag".
class Args {
public:
    explicit Args(std::vector<std::string> words) : m_words(std::move(words)) {}

    // Removes and returns the value of --name (last one wins); nullopt when absent.
    std::optional<std::string> option(const std::string& name);
    // Removes every --name value and returns them in order.
    std::vector<std::string> options(const std::string& name);
    // Removes --name and reports whether it was there.
    bool flag(const std::string& name);
    // What is left (positional words), in order.
    const std::vector<std::string>& rest() const { return m_words; }
    // A leftover word starting with "--" is an unknown option.
    std::optional<std::string> unknownOption() const;

private:
    std::vector<std::string> m_words;
};

struct Command {
    std::string name;     // first word, e.g. "link"
    std::string summary;  // one line for the usage text
    std::function<int(Args&)> run;
};

struct Registration {
    explicit Registration(Command c);
};

const std::vector<Command>& commands();

// A verb of a group that lives in a file of its own ("log stats" beside the verbs of
// cli_log.cpp). main() tries these before the group's own dispatcher, so a file adds a
// verb without touching the group's file.
struct SubRegistration {
    SubRegistration(std::string group, Command verb);
};

struct Subcommand {
    std::string group;
    Command verb;
};
const std::vector<Subcommand>& subcommands();

// Prints "lumo-cli: " + message to stderr and returns kUsage.
int usageError(const std::string& message);

}  // namespace lumo::cli
