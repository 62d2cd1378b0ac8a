// 記録用紙を印刷: the flight log's tracking sheet for the two-station method, as an A4 PDF.
#include "windows/flightlogwindow.h"

#include "tools/trackingsheet.h"
#include "windows/designfiles.h"
#include "windows/designview.h"

#include <QDate>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QTableView>

#include <algorithm>

namespace altivane {

// Needs no open log: with none loaded the rows are empty and the sheet falls back to today and the
// current design.
void FlightLogWindow::記録用紙を印刷_Click()
{
    // The chosen flight's day, place, rocket and motor; without one, today and the current design.
    TrackingSheetFacts facts;
    const std::optional<qint64> id = SelectedId();
    const std::vector<FlightRow> &rows = m_model->Rows();
    // Searches every row, including those the filter hides; with no selection the predicate never
    // matches.
    const auto chosen = std::find_if(rows.begin(), rows.end(), [&](const FlightRow &f) { return id && f.Id == *id; });
    if (chosen != rows.end()) {
        // Keeps only the part before the first 'T', dropping the time of day from the stored
        // date-time text.
        facts.Date = chosen->Date.section(u'T', 0, 0).toStdString();
        facts.Place = chosen->Place.toStdString();
        facts.Rocket = chosen->Rocket.toStdString();
        facts.Motor = chosen->Engine.toStdString();
    } else {
        // The place stays empty here, since the current design carries none.
        const auto [design, engine] = m_current();
        facts.Date = QDate::currentDate().toString(Qt::ISODate).toStdString();
        facts.Rocket = design.RocketName;
        facts.Motor = engine.Designation;
    }
    const QString initial = m_lastSheetPath.isEmpty() ? QStringLiteral("記録用紙.pdf") : m_lastSheetPath;
    const auto path = m_saveDialog->AskSavePath(this, QStringLiteral("記録用紙を印刷"), initial, {QStringLiteral("PDF (*.pdf)")});
    if (!path)
        return;
    // Remembered before saving, so even a failed save offers this path the next time.
    m_lastSheetPath = *path;
    TemplateSheets sheets;
    sheets.Pages.push_back(TrackingSheet(facts));
    // The window's own font is passed for the sheet's text; a failure comes back as a message to
    // show.
    if (const auto failure = SaveSheetsPdf(*path, sheets, font(), QStringLiteral("記録用紙")))
        QMessageBox::warning(this, QStringLiteral("エラー"), *failure);
}

} // namespace altivane
