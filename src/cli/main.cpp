#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <new>

#include "cli/command.h"
#include "cli/device_connection.h"
#include "core/model/description_files.h"
#include "core/model/family_map.h"
#include "core/platform/data_dir.h"
#include "core/platform/program_dir.h"
#include "sim/sim.h"

namespace lumo::cli {

namespace {
std::vector<Command>& registry() {
    static std::vector<Command> list;
    return list;
}
}  // namespace

std::vector<Subcommand>& subRegistry() {
    static std::vector<Subcommand> list;
    return list;
}

Registration::Registration(Command c) { registry().push_back(std::move(c)); }

const std::vector<Command>& commands() { return registry(); }

SubRegistration::SubRegistration(std::string group, Command verb) {
    subRegistry().push_back({std::move(group), std::move(verb)});
}

const std::vector<Subcommand>& subcommands() { return subRegistry(); }

std::optional<std::string> Args::option(const std::string& name) {
    auto all = options(name);
    if (all.empty()) return std::nullopt;
    return all.back();
}

std::vector<std::string> Args::options(const std::string& name) {
    std::vector<std::string> found, kept;
    const std::string key = "--" + name;
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        if (m_words[i] == key && i + 1 < m_words.size()) {
            found.push_back(m_words[++i]);
        } else if (m_words[i].rfind(key + "=", 0) == 0) {
            found.push_back(m_words[i].substr(key.size() + 1));
        } else {
            kept.push_back(m_words[i]);
        }
    }
    m_words = std::move(kept);
    return found;
}

bool Args::flag(const std::string& name) {
    const std::string key = "--" + name;
    bool seen = false;
    std::vector<std::string> kept;
    for (auto& w : m_words) {
        if (w == key) seen = true;
        else kept.push_back(w);
    }
    m_words = std::move(kept);
    return seen;
}

std::optional<std::string> Args::unknownOption() const {
    for (auto& w : m_words)
        if (w.size() > 2 && w.rfind("--", 0) == 0) return w;
    return std::nullopt;
}

std::optional<int> helpRequested(Args& args, const std::string& usage) {
    if (!args.flag("help")) return std::nullopt;
    std::cout << usage << (usage.empty() || usage.back() != '\n' ? "\n" : "");
    return kOk;
}

std::string synopsis(const std::string& usage) { return usage.substr(0, usage.find('\n')); }

std::string verbUsage(const Subcommand& verb) {
    if (!verb.verb.usage.empty()) return verb.verb.usage;
    return verb.group + " " + verb.verb.name + ": " + verb.verb.summary;
}

namespace {

int printGroupHelp(const VerbGroup& group) {
    std::string summary;
    for (const Command& c : commands())
        if (c.name == group.name) summary = c.summary;
    std::vector<std::string> synopses;
    for (const Verb& v : group.verbs) synopses.push_back(synopsis(v.usage));
    for (const Subcommand& s : subcommands())
        if (s.group == group.name) synopses.push_back(synopsis(verbUsage(s)));
    std::sort(synopses.begin(), synopses.end());
    std::cout << "Usage: lumo-cli " << group.name << " VERB [ARGS...]\n";
    if (!summary.empty()) std::cout << "  " << summary << "\n";
    std::cout << "\nVerbs:\n";
    for (const std::string& s : synopses) std::cout << "  " << s << "\n";
    std::cout << "\nlumo-cli " << group.name << " VERB --help prints the usage of one verb.\n";
    return kOk;
}

}  // namespace

int runVerbs(Args& args, const VerbGroup& group) {
    if (args.rest().empty()) return usageError(group.missing);
    const std::string word = args.rest().front();
    if (word == "--help" || word == "-h") return printGroupHelp(group);
    for (const Verb& v : group.verbs) {
        if (v.name != word) continue;
        Args sub(std::vector<std::string>(args.rest().begin() + 1, args.rest().end()));
        if (auto rc = helpRequested(sub, v.usage)) return *rc;
        return v.run(sub);
    }
    return usageError(group.unknown + word + "'");
}

int usageError(const std::string& message) {
    std::cerr << "lumo-cli: " << message << "\n";
    return kUsage;
}

}  // namespace lumo::cli

static void printUsage(std::FILE* to) {
    std::fprintf(to, "Usage: lumo-cli COMMAND [ARGS...]\n\nCommands:\n");
    // Registration order is the link order of the files: list by name instead.
    auto list = lumo::cli::commands();
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    auto verbs = lumo::cli::subcommands();
    int width = 12;
    for (auto& v : verbs) width = std::max(width, static_cast<int>(v.group.size() + 1 + v.verb.name.size()));
    for (auto& c : list) std::fprintf(to, "  %-*s %s\n", width, c.name.c_str(), c.summary.c_str());
    std::sort(verbs.begin(), verbs.end(),
              [](const auto& a, const auto& b) { return a.group + " " + a.verb.name < b.group + " " + b.verb.name; });
    for (auto& v : verbs) {
        const std::string name = v.group + " " + v.verb.name;
        std::fprintf(to, "  %-*s %s\n", width, name.c_str(), v.verb.summary.c_str());
    }
    std::fprintf(to,
                 "\nPorts are system device paths (/dev/ttyUSB0), COM names, or simulated devices:\n"
                 "  sim:controller:VERSION, sim:registrator, sim:key\n"
                 "Every device command also takes --trace: each request and answer on the line,\n"
                 "in hex and decoded (address, function, registers, CRC, exception, answer time,\n"
                 "attempt), on stderr.\n"
                 "Exit code: 0 success, 1 the operation failed, 2 bad usage.\n"
                 "lumo-cli --version prints the program's version.\n");
}

// What every command's output rests on: a command whose standard output could not be
// written or flushed (a full disk, a closed file) has failed, whatever it printed.
static int finished(int rc) {
    std::cout.flush();
    const bool coutFailed = !std::cout;
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int error = errno;
    if (!coutFailed && !flushFailed && !std::ferror(stdout)) return rc;
    std::cerr << "lumo-cli: не удалось записать стандартный вывод"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
    return rc == lumo::cli::kOk ? lumo::cli::kFailed : rc;
}

static int runCommand(const std::function<int(lumo::cli::Args&)>& command, lumo::cli::Args& args) {
    try {
        return finished(lumo::cli::explainPortLoss(command(args)));
    } catch (const std::bad_alloc&) {
        std::cerr << "lumo-cli: не хватает свободной памяти\n";
        return finished(lumo::cli::kFailed);
    }
}

int main(int argc, char** argv) {
    lumo::sim::registerSimPorts();
    // As the program does at start-up: the family map from the SPO.ini beside the program
    // file and the setpoint description files of the program's data folder.
    lumo::model::loadFamilyMap(lumo::platform::programFolder() / "SPO.ini");
    lumo::model::loadDescriptionFiles(lumo::platform::dataFolder());
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) {
        printUsage(stderr);
        return lumo::cli::kUsage;
    }
    if (words[0] == "--version") {
        std::printf("lumo-cli %s\n", LUMO_VERSION);
        return finished(lumo::cli::kOk);
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        printUsage(stdout);
        return finished(lumo::cli::kOk);
    }
    if (words.size() >= 2) {
        for (auto& v : lumo::cli::subcommands()) {
            if (v.group == words[0] && v.verb.name == words[1]) {
                lumo::cli::Args args(std::vector<std::string>(words.begin() + 2, words.end()));
                if (auto rc = lumo::cli::helpRequested(args, lumo::cli::verbUsage(v))) return finished(*rc);
                return runCommand(v.verb.run, args);
            }
        }
    }
    for (auto& c : lumo::cli::commands()) {
        if (c.name == words[0]) {
            lumo::cli::Args args(std::vector<std::string>(words.begin() + 1, words.end()));
            if (!c.group)
                if (auto rc = lumo::cli::helpRequested(args, c.usage.empty() ? c.summary : c.usage))
                    return finished(*rc);
            return runCommand(c.run, args);
        }
    }
    return lumo::cli::usageError("unknown command '" + words[0] + "' (see lumo-cli --help)");
}
