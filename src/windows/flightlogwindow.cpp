/*
 * The flight log window: a filterable, sortable table of flights, a chart and a calibration line
 * for the selected flight's rocket, and buttons that change the log. Every change goes through the
 * opened FlightLog, after which Reload reads all rows back into the model and Reselect puts the
 * selection back on the same flight. ShowSelection runs on each selection change and rebuilds the
 * button states, the chart and the calibration text from the selected flight. A failing log call
 * is reported by Fail, which also reloads so the table matches what the log holds.
 */
#include "windows/flightlogwindow.h"

#include "flightlog/flightexchange.h"
#include "flightlog/flightlogtexts.h"
#include "windows/flighteditor.h"
#include "windows/designview.h"
#include "windows/flightlogchart.h"

#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace altivane {

FlightLogWindow::FlightLogWindow(const QString &logPath, CurrentDesign current, QWidget *parent)
    : QWidget(parent, Qt::Window), m_path(logPath), m_current(std::move(current))
{
    setObjectName(QStringLiteral("FlightLog"));
    setWindowTitle(QStringLiteral("AVN-「飛行記録」"));
    // Closing the window deletes it, and with it the log and the dialog held in unique_ptr
    // members.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 640);

    Filter = new QLineEdit(this);
    Filter->setObjectName(QStringLiteral("Filter"));
    Filter->setPlaceholderText(QStringLiteral("絞り込み（機体・エンジン・場所・メモ）"));
    Filter->setClearButtonEnabled(true);
    const auto button = [this](const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(caption);
        return b;
    };
    新規 = button(QStringLiteral("新規"));
    編集 = button(QStringLiteral("編集"));
    削除 = button(QStringLiteral("削除"));
    元に戻す = button(QStringLiteral("元に戻す"));
    書き出し = button(QStringLiteral("書き出し"));
    読み込み = button(QStringLiteral("読み込み"));
    // Undo stays off until a deletion stores a flight in m_removed.
    元に戻す->setEnabled(false);
    記録用紙を印刷 = button(QStringLiteral("記録用紙を印刷"));
    m_fileDialog = std::make_unique<FileDesignViewDialog>();
    // Saves go to the owned desktop dialog unless SetSaveDialog points elsewhere later.
    m_saveDialog = m_fileDialog.get();

    m_model = new FlightTableModel(this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setModel(m_model);
    Table->setSortingEnabled(true);
    // This calls the model's sort, so the date-descending order is set before any rows arrive;
    // later SetRows calls keep it.
    Table->sortByColumn(DateColumn, Qt::DescendingOrder);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one whole row selectable, SelectedId has at most one row to read.
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);

    // An empty chart until ShowSelection replaces it with a real one.
    Chart = new QChartView(new QChart, this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setRenderHint(QPainter::Antialiasing);
    Chart->setMinimumWidth(320);
    Calibration = new QLabel(this);
    Calibration->setObjectName(QStringLiteral("Calibration"));
    Calibration->setWordWrap(true);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);

    auto *top = new QHBoxLayout;
    top->addWidget(Filter, 1);
    for (QPushButton *b : {新規, 編集, 削除, 元に戻す, 書き出し, 読み込み, 記録用紙を印刷})
        top->addWidget(b);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(Table);
    splitter->addWidget(Chart);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(Calibration);
    layout->addWidget(Status);

    // Setting the filter resets the model, which drops the selection, so the id is taken first and
    // restored after.
    connect(Filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        const std::optional<qint64> selected = SelectedId();
        m_model->SetFilter(text);
        Reselect(selected);
    });
    // The selection model exists only after setModel, so this connection must follow it.
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlightLogWindow::ShowSelection);
    connect(新規, &QPushButton::clicked, this, &FlightLogWindow::新規_Click);
    connect(編集, &QPushButton::clicked, this, &FlightLogWindow::編集_Click);
    // The double-clicked index is not used; editing works on the selected row, which the click has
    // already selected.
    connect(Table, &QTableView::doubleClicked, this, &FlightLogWindow::編集_Click);
    connect(削除, &QPushButton::clicked, this, &FlightLogWindow::削除_Click);
    connect(元に戻す, &QPushButton::clicked, this, &FlightLogWindow::元に戻す_Click);
    connect(書き出し, &QPushButton::clicked, this, &FlightLogWindow::書き出し_Click);
    connect(読み込み, &QPushButton::clicked, this, &FlightLogWindow::読み込み_Click);
    connect(記録用紙を印刷, &QPushButton::clicked, this, &FlightLogWindow::記録用紙を印刷_Click);

    auto opened = FlightLog::Open(m_path);
    // Without a log m_log stays null, which every handler checks; the sheet button stays enabled
    // since it can work without one.
    if (!opened) {
        Status->setText(LogErrorText(opened.error(), m_path));
        for (QPushButton *b : {新規, 編集, 削除, 元に戻す, 読み込み, 書き出し})
            b->setEnabled(false);
        return;
    }
    m_log = std::move(opened).value();
    // Fills the table; with nothing selected, Reselect draws the overall chart.
    Reload();
}

FlightLogWindow::~FlightLogWindow() = default;

void FlightLogWindow::Fail(const LogError &error)
{
    // Reloading after the warning brings the table back in line with what the log now holds.
    QMessageBox::warning(this, QStringLiteral("エラー"), LogErrorText(error, m_path));
    Reload();
}

void FlightLogWindow::Reload()
{
    if (!m_log)
        return;
    auto rows = m_log->Rows();
    if (!rows) {
        // On a read failure the table keeps its previous rows and only the status changes.
        Status->setText(LogErrorText(rows.error(), m_path));
        return;
    }
    // Read before SetRows, whose reset clears the selection.
    const std::optional<qint64> selected = SelectedId();
    m_model->SetRows(std::move(rows).value());
    Table->horizontalHeader()->setResizeContentsPrecision(100); // widths from the first rows, not all of them
    Table->resizeColumnsToContents();
    // Counts every flight in the log, not only those the filter shows.
    Status->setText(QStringLiteral("%1 件の飛行　%2").arg(m_model->Rows().size()).arg(m_path));
    Reselect(selected);
}

std::optional<qint64> FlightLogWindow::SelectedId() const
{
    // With row selection each selected row gives one index here, taken from the date column.
    const QModelIndexList rows = Table->selectionModel()->selectedRows(DateColumn);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front().data(FlightTableModel::IdRole).toLongLong();
}

void FlightLogWindow::Select(qint64 id)
{
    // A flight hidden by the filter is left unselected.
    if (const int row = m_model->RowOf(id); row >= 0)
        Table->selectRow(row);
}

// After the rows were replaced (which drops the selection without a word): the same flight again
// when it is still shown, and the buttons, chart and calibration brought up to date either way.
void FlightLogWindow::Reselect(std::optional<qint64> id)
{
    // Selecting the row fires selectionChanged, which runs ShowSelection; otherwise it is called
    // directly so the view still updates.
    if (id && m_model->RowOf(*id) >= 0)
        Select(*id); // its selection change shows it
    else
        ShowSelection();
}

void FlightLogWindow::ShowSelection()
{
    const std::optional<qint64> id = SelectedId();
    編集->setEnabled(m_log && id);
    削除->setEnabled(m_log && id);
    const std::vector<FlightRow> &logRows = m_model->Rows();
    const auto found = std::find_if(logRows.begin(), logRows.end(), [&](const FlightRow &f) { return id && f.Id == *id; });

    // The whole record only for a flight with an altimeter curve, which is drawn over its prediction.
    std::vector<AltitudeSample> curve;
    std::optional<FlightRecord> whole;
    // Only altimeter flights fetch the whole record; if Find fails the curve stays empty and the
    // overall chart is drawn instead.
    if (found != logRows.end() && found->Method == MeasureMethod::Altimeter && m_log) {
        if (auto record = m_log->Find(found->Id)) {
            whole = std::move(record.value());
            curve = whole->Curve;
        }
    }
    QChart *chart = FlightLogChart(logRows, id, whole ? &*whole : nullptr, curve);
    QChart *old = Chart->chart();
    // setChart gives up the previous chart without deleting it, so it is deleted here after the
    // swap.
    Chart->setChart(chart);
    delete old;

    if (found == logRows.end()) {
        Calibration->clear();
        return;
    }
    // The whole records of that rocket only: the design and motor of each are what the fit needs.
    const auto flights = m_log->OfRocket(found->Rocket);
    if (!flights)
        return Calibration->setText(LogErrorText(flights.error(), m_path));
    // With no calibration result the label gets a fixed sentence instead of a fit.
    const auto calibration = CalibrateRocket(flights.value(), found->Rocket);
    Calibration->setText(calibration ? QString::fromStdString(CalibrationSentence(calibration->Fit))
                                     : QStringLiteral("この機体の高度を測った飛行が記録にないため、補正できません。"));
}

void FlightLogWindow::RecordFlight(const RocketDesign &design, const EngineFigureTexts &engine,
                                   std::optional<double> measured, MeasureMethod method)
{
    if (!m_log)
        return;
    FlightRecord flight = NewFlight(design, engine, NowForLog());
    flight.Measured = measured;
    // A method without a measured altitude is dropped to None.
    flight.Method = measured ? method : MeasureMethod::None;
    // Cancelling the editor stores nothing.
    if (!Edit(flight))
        return;
    const auto id = m_log->Add(flight);
    if (!id)
        return Fail(id.error());
    Reload();
    // Selected after Reload so the new row exists; if the filter hides it, nothing is selected.
    Select(id.value());
}

bool FlightLogWindow::Edit(FlightRecord &flight)
{
    FlightEditor editor(flight, this);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The argument is overwritten only on acceptance, so a cancel leaves the caller's record
    // untouched.
    flight = editor.Flight();
    return true;
}

void FlightLogWindow::新規_Click()
{
    const auto [design, engine] = m_current();
    RecordFlight(design, engine, std::nullopt, MeasureMethod::None);
}

void FlightLogWindow::編集_Click()
{
    const auto id = SelectedId();
    if (!id || !m_log)
        return;
    // The whole record is read from the log, since the table rows do not carry every field the
    // editor needs.
    auto flight = m_log->Find(*id);
    if (!flight)
        return Fail(flight.error());
    FlightRecord edited = flight.value();
    if (!Edit(edited))
        return;
    const auto updated = m_log->Update(edited);
    if (!updated)
        return Fail(updated.error());
    Reload();
}

void FlightLogWindow::削除_Click()
{
    const auto id = SelectedId();
    if (!id || !m_log)
        return;
    auto removed = m_log->Remove(*id);
    if (!removed)
        return Fail(removed.error());
    // Only the last deletion is kept; a second deletion overwrites the first, so undo goes back
    // one step.
    m_removed = std::move(removed).value();
    元に戻す->setEnabled(true);
    Reload();
}

void FlightLogWindow::元に戻す_Click()
{
    if (!m_removed || !m_log)
        return;
    const auto restored = m_log->Restore(*m_removed);
    if (!restored)
        return Fail(restored.error());
    // Cleared after a successful restore so the same flight cannot be restored twice.
    m_removed.reset();
    元に戻す->setEnabled(false);
    Reload();
}

void FlightLogWindow::書き出し_Click()
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("書き出し"), QStringLiteral("flights.csv"),
                                                QStringLiteral("CSV (*.csv);;JSON (*.json)"), &filter);
    if (path.isEmpty() || !m_log)
        return;
    // The format follows the file's extension, not the chosen filter: "a.JSON" writes JSON, any
    // other name writes CSV.
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    const auto flights = m_log->All(json);
    if (!flights)
        return Fail(flights.error());
    // An empty result means the file was written; otherwise it holds the message shown.
    if (const auto failure = WriteExportFile(path, json ? FlightsJson(flights.value()) : FlightsCsv(flights.value())))
        QMessageBox::warning(this, QStringLiteral("エラー"), *failure);
}

void FlightLogWindow::読み込み_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("読み込み"), QString(),
                                                      QStringLiteral("飛行記録 (*.csv *.json)"));
    if (path.isEmpty() || !m_log)
        return;
    QFile file(path);
    // The file is opened here so a failure can name the file and the system's reason.
    if (!file.open(QIODevice::ReadOnly))
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"),
                                          QStringLiteral("ファイル「%1」を開けません。%2").arg(path, file.errorString()));
    // The parsed flights are added together only when the whole file was read without fault.
    const auto flights = ReadFlights(file.readAll());
    if (!flights)
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"), ImportFaultText(flights.error()));
    // The flights are added in one call, and the table reloads afterwards to show them.
    const auto added = m_log->AddAll(flights.value());
    if (!added)
        return Fail(added.error());
    Reload();
}

} // namespace altivane
