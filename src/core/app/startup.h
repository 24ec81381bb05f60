#pragma once
// Start-up and the single-instance hand-over, as logic without any system object.
//
// One copy of the program runs per logged-on user. The first copy listens under a name
// made of "Lumo2_FileCom", "_" and the user name (the user part empty when the name is
// longer than 15 characters); a later copy connects to it, sends one message and ends.
// The GUI carries the messages over a local socket: one connection per message, the
// message being all bytes written before the sender closes the connection (no
// terminator, no length prefix).
//
// Messages (first byte, then the first command-line argument unchanged):
//   "s"          show the running copy
//   "f" + path   show it and open this event-log file
//   "u" + path   show it and open this setpoints file
// The path travels in Windows-1251, the code page of the field PCs. A path holding a
// character that Windows-1251 lacks travels as UTF-8 behind the UTF-8 byte-order mark
// (EF BB BF) instead, so that no path ever arrives changed; decoding recognises both.
//
// Command-line arguments are given without the program name, as UTF-8.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::app {

inline constexpr const char* kFirstCopyBaseName = "Lumo2_FileCom";

// "Lumo2_FileCom_" + user. With a runtime folder (POSIX: platform::userRuntimeDir()) the
// name is the full path of the socket inside it, so that the socket is private to the
// user even when the user part is empty.
std::string firstCopyServerName(std::string_view user, const std::optional<std::filesystem::path>& runtimeFolder = {});

// True only for exactly one argument equal to the switch, compared case-sensitively.
bool fullAccessOption(const std::vector<std::string>& args, std::string_view fullAccessSwitch);

enum class HandOverKind { Show, OpenLog, OpenSetpoints };

struct HandOverMessage {
    HandOverKind kind = HandOverKind::Show;
    std::string path;  // UTF-8; empty for Show

    bool operator==(const HandOverMessage&) const = default;
};

// What a second copy sends: "f"/"u" when the first argument is longer than 4 characters
// and ends exactly in ".fls"/".ust" (letter case counts), else "s".
HandOverMessage messageForArguments(const std::vector<std::string>& args);

// The bytes of a message.
std::string encodeHandOver(const HandOverMessage& message);
// A received message: "f"/"u" open the rest, anything else (the "s" message, an empty or
// unknown one) only shows the window.
HandOverMessage decodeHandOver(std::string_view bytes);

// What the first copy does with a received message.
enum class FirstCopyAction { BringToFront, BringToFrontAndOpenLog, BringToFrontAndOpenSetpoints };
struct ReceivedAction {
    FirstCopyAction action = FirstCopyAction::BringToFront;
    std::string path;
};
ReceivedAction actionForMessage(std::string_view bytes);

// The file a first copy opens on its first activation: the first argument when its
// extension (after the last full stop of its file name) is exactly ".fls" or ".ust".
enum class FileKind { None, Log, Setpoints };
FileKind fileKindByExtension(std::string_view path);

// The pending command-line file: set when the main window is made; the first activation
// that finds a non-empty first argument takes it (once); an empty argument keeps the
// flag and later activations find nothing to do.
class PendingCommandLineFile {
public:
    explicit PendingCommandLineFile(const std::vector<std::string>& args);
    // The file to open now, if any: a Log or Setpoints kind with the path; nullopt when
    // nothing is to be opened (already done, no argument, or another extension).
    std::optional<HandOverMessage> onActivation();
    bool pending() const { return m_pending; }

private:
    std::string m_first;
    bool m_pending = true;
};

// Who this copy is. The probe wraps the system's local server and socket.
enum class StartRole { FirstCopy, SecondCopy, Quit };
struct InstanceProbe {
    enum class ListenResult { Listening, NameInUse, OtherError };
    std::function<ListenResult()> listen;    // start the server under the name
    std::function<bool()> connectToRunning;  // connect as a client; true when one answers
    std::function<void()> removeStale;       // remove a name left behind by a crashed copy
};
// Listening makes the first copy. A name in use with a copy answering makes a second
// copy. A name in use with no one answering is left over from a crash: it is removed and
// listening is tried once more. Any other failure ends the program without a message.
StartRole decideStartRole(const InstanceProbe& probe);

}  // namespace lumo::app
