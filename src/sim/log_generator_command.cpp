// `lumo-sim gen-log`: writes one generated event-log file and exits.
#include <map>
#include <mutex>
#include <ostream>
#include <string>

#include "core/text/atomic_file.h"
#include "sim/log_generator.h"

namespace lumo::sim {
namespace {

bool toNumber(const std::string& text, long long min, long long max, long long& out) {
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used, 0);
        if (used != text.size() || v < min || v > max) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

const char* const kGenLogUsage =
    "Usage: lumo-sim gen-log --version V [--records N] [--seed S] [--no-header] [--no-seam]\n"
    "                        [--every-code] [--pad N] [--well N] [--previous-version P] -o FILE.fls\n"
    "Writes a generated 524488-byte event-log file of a controller with firmware version V\n"
    "(records: 0 or absent fills the memory; --no-seam: a ring that has not wrapped;\n"
    "--previous-version: the log holds the update from firmware P to V).\n";

int genLogCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LogOptions logOptions;
    std::string file;
    bool haveVersion = false;
    auto usage = [&](const std::string& message) {
        err << "lumo-sim gen-log: " << message << "\n" << kGenLogUsage;
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long n = 0;
        auto numeric = [&](long long min, long long max) {
            return i + 1 < args.size() && toNumber(args[++i], min, max, n);
        };
        if (a == "--help" || a == "-h") {
            out << kGenLogUsage;
            return 0;
        } else if (a == "--version") {
            if (!numeric(1, 9999)) return usage("--version needs a version 1..9999");
            logOptions.version = static_cast<std::uint16_t>(n);
            haveVersion = true;
        } else if (a == "--previous-version") {
            if (!numeric(1, 9999)) return usage("--previous-version needs a version 1..9999");
            logOptions.previousVersion = static_cast<std::uint16_t>(n);
        } else if (a == "--records") {
            if (!numeric(0, 1000000)) return usage("--records needs a count 0..1000000");
            logOptions.records = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!numeric(0, 0x7FFFFFFFFFFFFFFFll)) return usage("--seed needs a non-negative number");
            logOptions.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--pad" || a == "--well") {
            if (!numeric(1, 32767)) return usage(a + " needs 1..32767");
            (a == "--pad" ? logOptions.pad : logOptions.well) = static_cast<std::uint16_t>(n);
        } else if (a == "--no-header") {
            logOptions.withHeader = false;
        } else if (a == "--no-seam") {
            logOptions.seamInside = false;
        } else if (a == "--every-code") {
            logOptions.everyCode = true;
        } else if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return usage(a + " needs a file name");
            file = args[++i];
        } else {
            return usage("unknown option '" + a + "'");
        }
    }
    if (!haveVersion) return usage("--version is required");
    if (file.empty()) return usage("-o FILE is required");

    const GeneratedLog g = generateLogWithFacts(logOptions);
    const std::string_view bytes(reinterpret_cast<const char*>(g.image.data()), g.image.size());
    if (const Outcome written = text::writeFileAtomically(file, bytes); !written) {
        err << "lumo-sim gen-log: " << written.text() << "\n";
        return 1;
    }
    out << "lumo-sim: wrote " << file << ": version " << logOptions.version << ", " << g.records << " records";
    if (g.seam) out << ", seam at offset " << *g.seam;
    out << (logOptions.withHeader ? ", with header" : ", without header") << "\n";
    return 0;
}

std::vector<std::uint8_t> generateLogCached(const LogOptions& logOptions) {
    // A log description that points at a family map or sets its own block is not keyed: made afresh.
    if (logOptions.families || logOptions.snapshot) return generateLog(logOptions);
    static std::mutex mutex;
    static std::map<std::string, std::vector<std::uint8_t>> cache;
    const std::string key = std::to_string(logOptions.version) + "/" + std::to_string(logOptions.records) + "/" +
                            std::to_string(logOptions.seed) + "/" + std::to_string(logOptions.withHeader) + "/" +
                            std::to_string(logOptions.seamInside) + "/" + std::to_string(logOptions.newestShare) + "/" +
                            std::to_string(logOptions.everyCode) + "/" + std::to_string(logOptions.pad) + "/" +
                            std::to_string(logOptions.well) + "/" +
                            (logOptions.previousVersion ? std::to_string(*logOptions.previousVersion) : "-");
    std::lock_guard lock(mutex);
    if (cache.size() >= 32) cache.clear();  // a few distinct logs are the normal case
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, generateLog(logOptions)).first;
    return it->second;
}

}  // namespace lumo::sim
