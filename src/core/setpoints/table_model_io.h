#pragma once
// The setpoints window model with the controller: opening it for the controller, reading
// into it, and the two ends of a write (the writer itself, runWrite in write.h, runs on a
// worker thread in between and reads nothing from the model).
//
//   auto start = startWrite(link, model);              // GUI thread
//   if (start && start->state == WriteStart::State::Ready)
//       write = runWrite(link, start->pending, start->options, start->version, stop);  // worker
//   finishModelWrite(link, model, write, start->scope);                               // GUI thread

#include <optional>
#include <string>
#include <vector>

#include "core/link/link.h"
#include "core/setpoints/read.h"
#include "core/setpoints/table_model.h"
#include "core/setpoints/write.h"

namespace lumo::setpoints {

// "Чтение/запись уставок контроллера": reads the version, builds the model from the family
// table and reads every setpoint with reset. Refused as openFromController (read.h) is, with
// no model; a read that ends part-way fails as readAll does and still holds the model, with
// the values read before it.
Result<std::optional<TableModel>> openModelFromController(link::Link& link,
                                                          const text::Locale& locale = text::Locale::ruRU());

// readAll into the model's table for its rows. After a complete read the date-and-time line
// is refreshed and, with reset, the caption becomes kControllerCaption, the status line is
// emptied, the highlight dropped and every row gets target := value and no mark. A failed
// read changes nothing but the values read before it.
Result<ReadCount> readIntoModel(link::Link& link, TableModel& model, bool reset,
                                const std::atomic<bool>* stop = nullptr);

// The start of "Записать в контроллер".
struct WriteStart {
    enum class State {
        NoTab,          // nothing happens
        NothingMarked,  // status cleared and highlight dropped; nothing to write
        Ready,          // pending holds the rows to write
    };
    State state = State::NoTab;
    // A refusal for a marked target out of range: its position in the model's rows (also
    // the model's highlight).
    std::optional<std::size_t> refusedRow;
    // Marks that are never written (ignoredMarks over the model's rows); ignoredMarksNote
    // gives the note.
    std::size_t ignoredMarks = 0;
    std::vector<std::string> pending;
    WriteOptions options;
    std::uint16_t version = 0;
    std::uint16_t controllerVersion = 0;  // as the check read it
    WriteScope scope = WriteScope::CurrentTab;
};
// The positions (in the model's rows) a write of the scope takes, in the order of its
// pending list: writable (access 3, value read) and marked. A row the controller's read
// does not reach is never written, whatever its mark: its value is the table's default.
std::vector<std::size_t> writtenRowPositions(const TableModel& model, WriteScope scope);

// Checks every marked target of the scope against its record's range and 16 bits (a
// refusal with the row, before any request), then the controller's version against the
// model's, clears the status line and the highlight, and takes the marked writable rows of
// the scope in tab order (writtenRowPositions); marks on rows not read are counted in
// ignoredMarks. NoTab also for a version without setpoint rows (1403). A refusal is the
// message box text (caption kRefusalCaption) of checkMarkedTargets (with refusedRow) or of
// checkBeforeWrite; the value still holds the scope, ignoredMarks and, when the version was
// read, controllerVersion.
Result<WriteStart> startWrite(link::Link& link, TableModel& model, WriteScope scope = WriteScope::CurrentTab);

// When the writer has ended: the status line shows its text (writeResultText); the rows of
// the scope written lose their marks and the first still pending is highlighted; with verify
// on (and neither Stopped nor LinkChanged) the setpoints are read again without reset; a
// changed speed closes the link (write.h, finishWrite). The value says whether a read again
// was attempted; the outcome is that read's.
Result<bool> finishModelWrite(link::Link& link, TableModel& model, const Result<WriteReport>& write,
                              WriteScope scope = WriteScope::CurrentTab);

}  // namespace lumo::setpoints
