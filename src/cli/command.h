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
    // What `lumo-cli NAME --help` prints (the summary when empty).
    std::string usage = {};
    // A group of verbs (its run is runVerbs), which answers --help for itself and each verb.
    bool group = false;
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
// What `GROUP VERB --help` prints for a registered verb: its usage, or "GROUP VERB: summary"
// when it gives none.
std::string verbUsage(const Subcommand& verb);

// A verb of a group dispatched by runVerbs ("setpoints read").
struct Verb {
    std::string name;
    std::string usage;  // printed by `GROUP VERB --help`; its first line is the verb's synopsis
    std::function<int(Args&)> run;
};

// The verbs of one group, and the usage errors the group gives for a missing verb
// (`missing`) and for an unknown one (`unknown` + the word + "'").
struct VerbGroup {
    std::string name;
    std::vector<Verb> verbs;
    std::string missing;
    std::string unknown;
};

// Runs the verb named by the first word of args with the words after it. `GROUP --help`
// lists the group's verbs (these and the ones registered for it with SubRegistration);
// `GROUP VERB ... --help` prints the verb's usage and runs nothing.
int runVerbs(Args& args, const VerbGroup& group);

// When args hold --help: prints `usage` (ending it with a line break) to stdout and returns
// kOk; nullopt otherwise. main() asks it for every command and registered verb.
std::optional<int> helpRequested(Args& args, const std::string& usage);

// The first line of a usage text: the synopsis a usage error repeats.
std::string synopsis(const std::string& usage);

// Prints "lumo-cli: " + message to stderr and returns kUsage.
int usageError(const std::string& message);

}  // namespace lumo::cli
