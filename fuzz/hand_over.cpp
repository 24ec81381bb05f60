// The hand-over message a second copy of the program sends to the first: whatever arrives
// on the local socket is decoded, and a decoded message that opens a file must travel again
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/startup.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const app::HandOverMessage message = app::decodeHandOver(bytes);
    const app::ReceivedAction action = app::actionForMessage(bytes);
    if (message.kind == app::HandOverKind::Show && !message.path.empty())
        std::abort();  // a show message carries no path
    if (action.path != message.path) std::abort();
    if (message.kind != app::HandOverKind::Show && app::decodeHandOver(app::encodeHandOver(message)) != message)
        std::abort();  // the path changed on its way

    // The same bytes as a command line of a second copy and of the first one.
    const std::vector<std::string> args{std::string(bytes)};
    const app::HandOverMessage sent = app::messageForArguments(args);
    if (sent.kind != app::HandOverKind::Show && app::decodeHandOver(app::encodeHandOver(sent)) != sent) std::abort();
    (void)app::fileKindByExtension(bytes);
    app::PendingCommandLineFile pending(args);
    (void)pending.onActivation();
    (void)app::fullAccessOption(args, "/Pfx=7");
    (void)app::firstCopyServerName(bytes);
    return 0;
}
