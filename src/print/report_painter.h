// Lays printed reports (reports::PrintedReport) out on A4 pages of any paged device: the
// page header on every page, the title band on the first page of a report, the column
// headings repeated on every page, then the rows, each as tall as its longest cell needs
// (texts wrap inside their column, never spill into the next one), and the footer with
// the print date and time, the report's footer texts, "Дополнение" and the page number.
// The graphs report gets its chart below the title band.
//
// Reports painted one after the other start on a new page each, with their own
// orientation; page numbers count within a report.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/reports/printed_report.h"

class QGuiApplication;
class QPagedPaintDevice;
class QPageLayout;

namespace lumo::print {

// A4 in the report's orientation with its margins.
QPageLayout pageLayoutFor(const reports::PrintedReport& report);

// Paints `reports` on `device` (a QPrinter or QPdfWriter not yet painted on); the device
// takes the first report's page layout. Returns the number of pages painted, 0 when the
// device could not be painted on.
int paintReports(QPagedPaintDevice& device, const std::vector<reports::PrintedReport>& reports,
                 const QString& printTime);

// Writes the reports into one PDF file, atomically (the old file stays on failure). The
// process needs a QGuiApplication (fonts). False with a Russian message in *error.
bool writeReportsPdf(const std::filesystem::path& file, const std::vector<reports::PrintedReport>& reports,
                     const QString& printTime, std::string* error = nullptr, int* pages = nullptr);

// The print date and time as the system shows it (short date, long time).
QString printTimeNow();

// A QGuiApplication for a program without windows: the offscreen platform unless another
// is chosen; null when one exists already.
std::unique_ptr<QGuiApplication> makeOffscreenApplication(int& argc, char** argv);

}  // namespace lumo::print
