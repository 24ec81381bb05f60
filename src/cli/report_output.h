// Where a printed report goes from the command line: a PDF file (--pdf OUT, only in a
// build with Qt) or its rows as tab-separated text on stdout (--tsv).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/reports/printed_report.h"

namespace lumo::cli {

struct ReportOutput {
    std::optional<std::string> pdf;
    bool tsv = false;

    bool wanted() const { return pdf.has_value() || tsv; }
};

// Takes --pdf OUT and --tsv. A --pdf in a build without Qt is a usage error (exit 2).
std::optional<int> readReportOutput(Args& args, ReportOutput& out, const std::string& what);

// Writes the reports as asked; the exit code (kOk, or kFailed with the message on stderr).
int emitReports(const std::vector<reports::PrintedReport>& reports, const ReportOutput& out);

// Whether this lumo-cli can write PDF.
bool pdfAvailable();

// The print date and time for the reports' title and footer.
std::string reportPrintTime();

}  // namespace lumo::cli
