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
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace altivane {

namespace {

constexpr int IdRole = Qt::UserRole + 1;
constexpr int SortRole = Qt::UserRole + 2;

const char *const Headers[FlightLogWindow::ColumnCount] = {
    "日時", "機体", "エンジン", "場所", "予測高度 [m]", "予測速度 [m/s]", "実測高度 [m]", "測定方法",
    "差 [m]", "差 [%]", "風速 [m/s]", "発射角 [度]", "メモ",
};

QStandardItem *TextItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(text, SortRole);
    item->setEditable(false);
    return item;
}

// A figure shown to the decimals given and sorted by its value; empty and sorted last when none.
QStandardItem *NumberItem(const std::optional<double> &value, int decimals, bool signed_ = false)
{
    auto *item = new QStandardItem;
    item->setEditable(false);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (value) {
        QString text = QString::number(*value, 'f', decimals);
        if (signed_ && *value > 0)
            text.prepend(u'+');
        item->setText(text);
        item->setData(*value, SortRole);
    } else {
        item->setData(std::numeric_limits<double>::infinity(), SortRole);
    }
    return item;
}

} // namespace

FlightLogWindow::FlightLogWindow(const QString &logPath, CurrentDesign current, QWidget *parent)
    : QWidget(parent, Qt::Window), m_path(logPath), m_current(std::move(current))
{
    setObjectName(QStringLiteral("FlightLog"));
    setWindowTitle(QStringLiteral("AVN-「飛行記録」"));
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
    元に戻す->setEnabled(false);
    記録用紙を印刷 = button(QStringLiteral("記録用紙を印刷"));
    m_fileDialog = std::make_unique<FileDesignViewDialog>();
    m_saveDialog = m_fileDialog.get();

    m_model = new QStandardItemModel(0, ColumnCount, this);
    for (int column = 0; column < ColumnCount; ++column)
        m_model->setHorizontalHeaderItem(column, new QStandardItem(QString::fromUtf8(Headers[column])));
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(SortRole);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setFilterKeyColumn(-1);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setModel(m_proxy);
    Table->setSortingEnabled(true);
    Table->sortByColumn(DateColumn, Qt::DescendingOrder);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);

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

    connect(Filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    connect(新規, &QPushButton::clicked, this, &FlightLogWindow::新規_Click);
    connect(編集, &QPushButton::clicked, this, &FlightLogWindow::編集_Click);
    connect(Table, &QTableView::doubleClicked, this, &FlightLogWindow::編集_Click);
    connect(削除, &QPushButton::clicked, this, &FlightLogWindow::削除_Click);
    connect(元に戻す, &QPushButton::clicked, this, &FlightLogWindow::元に戻す_Click);
    connect(書き出し, &QPushButton::clicked, this, &FlightLogWindow::書き出し_Click);
    connect(読み込み, &QPushButton::clicked, this, &FlightLogWindow::読み込み_Click);
    connect(記録用紙を印刷, &QPushButton::clicked, this, &FlightLogWindow::記録用紙を印刷_Click);

    auto opened = FlightLog::Open(m_path);
    if (!opened) {
        Status->setText(LogErrorText(opened.error(), m_path));
        for (QPushButton *b : {新規, 編集, 削除, 元に戻す, 読み込み, 書き出し})
            b->setEnabled(false);
        return;
    }
    m_log = std::move(opened).value();
    Reload();
}

FlightLogWindow::~FlightLogWindow() = default;

void FlightLogWindow::Fail(const LogError &error)
{
    QMessageBox::warning(this, QStringLiteral("エラー"), LogErrorText(error, m_path));
    Reload();
}

void FlightLogWindow::Reload()
{
    if (!m_log)
        return;
    auto flights = m_log->All();
    if (!flights) {
        Status->setText(LogErrorText(flights.error(), m_path));
        return;
    }
    m_flights = std::move(flights).value();
    ShowFlights();
}

void FlightLogWindow::ShowFlights()
{
    const std::optional<qint64> selected = SelectedId();
    // Filled with the proxy detached: a sorting proxy would otherwise re-sort at every cell.
    m_proxy->setSourceModel(nullptr);
    m_model->setRowCount(0);
    m_model->setRowCount(int(m_flights.size()));
    for (int row = 0; row < int(m_flights.size()); ++row) {
        const FlightRecord &flight = m_flights[std::size_t(row)];
        const auto relative = RelativeDifference(flight);
        QStandardItem *items[ColumnCount] = {
            TextItem(flight.Date),
            TextItem(flight.RocketName()),
            TextItem(QString::fromStdString(flight.Engine.Designation)),
            TextItem(flight.Place),
            NumberItem(flight.Predicted, 0),
            NumberItem(flight.PredictedSpeed, 1),
            NumberItem(flight.Measured, 1),
            TextItem(MethodText(flight.Method)),
            NumberItem(Difference(flight), 1, true),
            NumberItem(relative ? std::optional(*relative * 100) : std::nullopt, 1, true),
            NumberItem(flight.Wind, 1),
            NumberItem(flight.LaunchAngle, 0),
            TextItem(flight.Notes.section(u'\n', 0, 0)),
        };
        items[DateColumn]->setData(flight.Id, IdRole);
        for (int column = 0; column < ColumnCount; ++column)
            m_model->setItem(row, column, items[column]);
    }
    m_proxy->setSourceModel(m_model);
    Table->horizontalHeader()->setResizeContentsPrecision(100); // widths from the first rows, not all of them
    Table->resizeColumnsToContents();
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlightLogWindow::ShowSelection,
            Qt::UniqueConnection);
    Status->setText(QStringLiteral("%1 件の飛行　%2").arg(m_flights.size()).arg(m_path));
    if (selected) {
        for (int row = 0; row < m_proxy->rowCount(); ++row) {
            if (m_proxy->index(row, DateColumn).data(IdRole).toLongLong() == *selected)
                Table->selectRow(row);
        }
    }
    ShowSelection();
}

std::optional<qint64> FlightLogWindow::SelectedId() const
{
    const QModelIndexList rows = Table->selectionModel()->selectedRows(DateColumn);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front().data(IdRole).toLongLong();
}

void FlightLogWindow::ShowSelection()
{
    const std::optional<qint64> id = SelectedId();
    編集->setEnabled(m_log && id);
    削除->setEnabled(m_log && id);
    const auto found = std::find_if(m_flights.begin(), m_flights.end(), [&](const FlightRecord &f) { return id && f.Id == *id; });

    std::vector<AltitudeSample> curve;
    if (found != m_flights.end() && !found->Curve.empty())
        curve = found->Curve;
    else if (found != m_flights.end() && found->Method == MeasureMethod::Altimeter && m_log) {
        if (const auto whole = m_log->Find(found->Id))
            curve = whole->Curve;
    }
    QChart *chart = FlightLogChart(m_flights, found != m_flights.end() ? &*found : nullptr, curve);
    QChart *old = Chart->chart();
    Chart->setChart(chart);
    delete old;

    if (found == m_flights.end()) {
        Calibration->clear();
        return;
    }
    const auto calibration = CalibrateRocket(m_flights, found->RocketName());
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
    flight.Method = measured ? method : MeasureMethod::None;
    if (!Edit(flight))
        return;
    const auto id = m_log->Add(flight);
    if (!id)
        return Fail(id.error());
    Reload();
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        if (m_proxy->index(row, DateColumn).data(IdRole).toLongLong() == id.value())
            Table->selectRow(row);
    }
}

bool FlightLogWindow::Edit(FlightRecord &flight)
{
    FlightEditor editor(flight, this);
    if (editor.exec() != QDialog::Accepted)
        return false;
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
    const bool json = path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
    const auto flights = m_log->All(json);
    if (!flights)
        return Fail(flights.error());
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
    if (!file.open(QIODevice::ReadOnly))
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"),
                                          QStringLiteral("ファイル「%1」を開けません。%2").arg(path, file.errorString()));
    const auto flights = ReadFlights(file.readAll());
    if (!flights)
        return (void)QMessageBox::warning(this, QStringLiteral("エラー"), ImportFaultText(flights.error()));
    const auto added = m_log->AddAll(flights.value());
    if (!added)
        return Fail(added.error());
    Reload();
}

} // namespace altivane
