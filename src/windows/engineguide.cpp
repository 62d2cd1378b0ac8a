#include "windows/engineguide.h"

#include "design/numbers.h"
#include "tools/motorguide.h"
#include "widgets/textwidgets.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>

namespace altivane {

namespace {

constexpr int PreferredWidth = 1200, PreferredHeight = 580; // pixels, for the table and the chart side by side

constexpr qreal Points = 10;
constexpr int SortKeyRole = Qt::UserRole;    // the number a column sorts by
constexpr int StandingRole = Qt::UserRole + 1; // RowStanding of the row, for the chart

// A missing figure (a rejected run) sorts below every figure.
constexpr double NoFigure = -std::numeric_limits<double>::infinity();

struct ColumnTitle {
    const char *caption;
    const char *tip;
};

const std::array<ColumnTitle, EngineGuide::ColumnCount> ColumnTitles = {{
    {"エンジン", "エンジンの種類"},
    {"ｲﾝﾊﾟﾙｽ\n[N·s]", "トータルインパルス"},
    {"燃焼\n[s]", "燃焼時間（スラストディレーション）"},
    {"ﾃﾞｨﾚｲ\n[s]", "燃焼終了から放出薬が働くまでの時間（タイムディレイ）"},
    {"平均推力\n[N]", "トータルインパルス ÷ 燃焼時間"},
    {"平均重量\n[g]", "燃焼中の平均の重量（結果の画面と同じ）"},
    {"安定比", "結果の画面と同じ"},
    {"到達高度\n[m]", "結果の画面と同じ"},
    {"獲得速度\n[m/s]", "燃焼終了時の速度（結果の画面と同じ）"},
    {"頂点まで\n[s] ※", "燃焼終了から最高点までの時間（到達高度と同じ惰性飛行の式による本プログラム独自の値）"},
    {"余裕\n[s]", "放出の余裕：ディレイ − 頂点までの時間（負なら最高点より前に放出）"},
    {"放出", "余裕が ±1.0 秒以内なら適正"},
    {"飛行", "推力不足、安定比の判定、または解析できない理由"},
}};

QColor StandingColour(RowStanding standing)
{
    switch (standing) {
    case RowStanding::Good:
        return QColor(0xb9, 0xe4, 0xb4);
    case RowStanding::Caution:
        return QColor(0xf6, 0xdf, 0x92);
    case RowStanding::Bad:
        break;
    }
    return QColor(0xf1, 0xb4, 0xb0);
}

const char *StandingCaption(RowStanding standing)
{
    switch (standing) {
    case RowStanding::Good:
        return "適する";
    case RowStanding::Caution:
        return "注意";
    case RowStanding::Bad:
        break;
    }
    return "不適";
}

// A cell that sorts by its number rather than its text.
class GuideItem final : public QTableWidgetItem
{
public:
    GuideItem(const QString &text, double sortKey) : QTableWidgetItem(text)
    {
        setData(SortKeyRole, sortKey);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(SortKeyRole).toDouble() < other.data(SortKeyRole).toDouble();
    }
};

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Figure(float value)
{
    return Text(DisplayNumber(value));
}

// The texts of one row, each with the number it sorts by.
std::array<std::pair<QString, double>, EngineGuide::ColumnCount> Cells(const MotorGuideRow &row, int catalogueIndex)
{
    const EngineSpec &engine = row.Engine;
    std::array<std::pair<QString, double>, EngineGuide::ColumnCount> cells;
    cells[EngineGuide::DesignationColumn] = {Text(engine.Designation), catalogueIndex};
    cells[EngineGuide::ImpulseColumn] = {Text(row.Figures.TotalImpulse), engine.TotalImpulse};
    cells[EngineGuide::BurnTimeColumn] = {Text(row.Figures.ThrustDuration), engine.ThrustDuration};
    cells[EngineGuide::DelayColumn] = {Text(row.Figures.DelayTime), engine.DelayTime};
    cells[EngineGuide::ThrustColumn] = {Figure(row.AverageThrust), row.AverageThrust};
    const QString none = QStringLiteral("—");
    for (int column = EngineGuide::MassColumn; column < EngineGuide::ColumnCount; ++column)
        cells[std::size_t(column)] = {none, NoFigure};
    if (row.Run) {
        const SimulationResult &result = row.Run->Result;
        cells[EngineGuide::MassColumn] = {Figure(result.AverageMass), result.AverageMass};
        cells[EngineGuide::StabilityColumn] = {Figure(result.StabilityRatio), result.StabilityRatio};
        cells[EngineGuide::AltitudeColumn] = {QString::number(result.Altitude), result.Altitude};
        cells[EngineGuide::SpeedColumn] = {Figure(result.BurnoutSpeed), result.BurnoutSpeed};
    }
    if (row.Timing) {
        const EjectionTiming &timing = *row.Timing;
        cells[EngineGuide::ApogeeTimeColumn] = {Text(GuideFigure(timing.ApogeeTimeShown)), timing.ApogeeTimeShown};
        cells[EngineGuide::MarginColumn] = {Text(GuideFigure(timing.MarginShown)), timing.MarginShown};
        cells[EngineGuide::EjectionColumn] = {Text(EjectionText(timing.Verdict)), timing.MarginShown};
    } else if (row.Run) {
        cells[EngineGuide::EjectionColumn] = {QStringLiteral("計算不能"), NoFigure};
    }
    cells[EngineGuide::FlightColumn] = {Text(FlightText(row)), -static_cast<double>(StandingOf(row))};
    return cells;
}

} // namespace

EngineGuide::EngineGuide(QWidget *parent) : QWidget(parent, Qt::Window), m_refresh(this, [this] { Refresh(); })
{
    setObjectName(QStringLiteral("EngineGuide"));
    setWindowTitle(QStringLiteral("AVN-「エンジン選択ガイド」"));
    setFont(ProgramFont(Points));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral(
        "いまの設計をカタログの全エンジンで計算した結果です。行をダブルクリックするか Enter キーを押すと、"
        "そのエンジンをメイン画面で決定します。※「頂点まで」は燃焼終了から最高点までの時間で、"
        "到達高度と同じ惰性飛行の式から求めた本プログラム独自の値です。余裕（ディレイ − 頂点まで）が "
        "±1.0 秒以内なら放出は「適正」です。"));

    Table1 = new QTableWidget(0, ColumnCount, this);
    Table1->setObjectName(QStringLiteral("Table1"));
    for (int column = 0; column < ColumnCount; ++column) {
        auto *header = new QTableWidgetItem(QString::fromUtf8(ColumnTitles[std::size_t(column)].caption));
        header->setToolTip(QString::fromUtf8(ColumnTitles[std::size_t(column)].tip));
        Table1->setHorizontalHeaderItem(column, header);
    }
    Table1->verticalHeader()->hide();
    Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table1->setSelectionMode(QAbstractItemView::SingleSelection);
    Table1->setSortingEnabled(true);
    Table1->sortByColumn(AltitudeColumn, Qt::DescendingOrder);
    Table1->setWordWrap(false);
    // Tight cells, so that every column fits beside the chart.
    Table1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 1px 3px; }"));
    Table1->horizontalHeader()->setMinimumSectionSize(8);
    Table1->horizontalHeader()->setStretchLastSection(true);
    Table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table1->verticalHeader()->setDefaultSectionSize(Table1->fontMetrics().height() + 4);

    // One bar per row in the table's order, top to bottom; a bar belongs to the set of its row's
    // standing, so it takes that set's colour (the rows' colour).
    auto *series = new QHorizontalStackedBarSeries;
    for (RowStanding standing : {RowStanding::Good, RowStanding::Caution, RowStanding::Bad}) {
        auto *set = new QBarSet(QString::fromUtf8(StandingCaption(standing)));
        set->setColor(StandingColour(standing));
        set->setBorderColor(StandingColour(standing).darker(140));
        set->setLabelColor(StandingColour(standing).darker(300)); // dark on the light bar
        series->append(set);
        m_bars[std::size_t(standing)] = set;
    }
    series->setBarWidth(0.7);
    // Each bar carries its altitude, so the chart reads without the axis.
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    series->setLabelsPrecision(6);
    auto *chart = new QChart;
    chart->addSeries(series);
    m_motorAxis = new QBarCategoryAxis(chart);
    m_motorAxis->setLabelsFont(ProgramFont(Points - 2));
    m_motorAxis->setTruncateLabels(false); // a designation cut to "..." names no motor
    chart->addAxis(m_motorAxis, Qt::AlignLeft);
    series->attachAxis(m_motorAxis);
    m_altitudeAxis = new QValueAxis(chart);
    m_altitudeAxis->setLabelFormat(QStringLiteral("%d"));
    m_altitudeAxis->setLabelsFont(ProgramFont(Points - 2));
    chart->addAxis(m_altitudeAxis, Qt::AlignBottom);
    series->attachAxis(m_altitudeAxis);
    chart->setTitle(QStringLiteral("到達高度 [m]"));
    chart->setFont(ProgramFont(Points));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumWidth(220);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(Table1);
    splitter->addWidget(Chart1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(splitter, 1);
    // The preferred size, within the screen's free area (a 1,024-pixel screen shows it whole).
    const QSize free = screen()->availableGeometry().size();
    resize(std::min(PreferredWidth, free.width() * 95 / 100), std::min(PreferredHeight, free.height() * 90 / 100));

    connect(Table1, &QTableWidget::activated, this, [this](const QModelIndex &index) { Table1_Activated(index.row()); });
    // Queued, so that the chart is drawn once the table has sorted itself.
    connect(Table1->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &EngineGuide::Table1_Sorted,
            Qt::QueuedConnection);
}

void EngineGuide::Publish(const RocketDesign &design, const std::optional<DragCalibration> &calibration)
{
    m_design = design;
    m_calibration = calibration;
    if (isVisible())
        m_refresh.Request();
    else // about to be shown: its first paint shows this design
        m_refresh.RunNow();
}

void EngineGuide::Refresh()
{
    const std::vector<MotorGuideRow> rows = MotorGuide(m_design);
    QFont bold = Table1->font();
    bold.setBold(true);
    // Plain cells are measured with an item's own default font, as the guide always has, so its
    // columns keep their widths.
    const QFontMetrics plainMetrics{QFont()};
    const QFontMetrics boldMetrics(bold);

    // Sorted once, when every cell has its new text, rather than at each cell of the sorted column.
    Table1->setSortingEnabled(false);
    if (m_rows.size() != rows.size()) { // the first time: the items, kept from then on
        Table1->setRowCount(int(rows.size()));
        m_rows.assign(rows.size(), RowCells{});
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (int column = 0; column < ColumnCount; ++column) {
                auto *item = new GuideItem(QString(), NoFigure);
                item->setForeground(Qt::black);
                item->setTextAlignment((column == EjectionColumn || column == FlightColumn ? Qt::AlignLeft : Qt::AlignRight)
                                       | Qt::AlignVCenter);
                Table1->setItem(int(i), column, item);
                m_rows[i].Items[std::size_t(column)] = item;
                m_rows[i].Widths[std::size_t(column)] = -1; // measured below
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowCells &cells = m_rows[i];
        const auto texts = Cells(rows[i], int(i));
        const RowStanding standing = StandingOf(rows[i]);
        const bool own = rows[i].Engine.Designation == m_design.EngineType;
        const bool fontChanged = own != cells.Own || cells.Widths[0] < 0;
        cells.Own = own;
        for (std::size_t column = 0; column < Columns; ++column) {
            QTableWidgetItem *item = cells.Items[column];
            // An item tells the table only of a value that differs from the one it holds.
            const bool textChanged = item->text() != texts[column].first;
            item->setText(texts[column].first);
            item->setData(SortKeyRole, texts[column].second);
            item->setData(StandingRole, int(standing));
            item->setBackground(StandingColour(standing));
            if (fontChanged)
                item->setFont(own ? bold : Table1->font());
            if (textChanged || fontChanged)
                cells.Widths[column] = (own ? boldMetrics : plainMetrics).horizontalAdvance(texts[column].first);
        }
    }
    ShowCalibrated();
    Table1->setSortingEnabled(true); // sorts again by the column and order the user chose
    FitColumns();
    DrawChart();
}

// Each column as wide as its widest text; the header's own size hint also reserves room for a
// sort arrow in every column, which leaves no room for the chart. The texts were measured when
// they changed, the headers once.
void EngineGuide::FitColumns()
{
    if (m_headerWidths[0] == 0) {
        const QFontMetrics metrics(Table1->font());
        for (int column = 0; column < ColumnCount; ++column) {
            int &width = m_headerWidths[std::size_t(column)];
            for (const QString &line : Table1->horizontalHeaderItem(column)->text().split(u'\n'))
                width = std::max(width, metrics.horizontalAdvance(line));
        }
    }
    for (std::size_t column = 0; column < Columns; ++column) {
        int width = m_headerWidths[column];
        for (const RowCells &cells : m_rows)
            width = std::max(width, cells.Widths[column]);
        if (Table1->columnWidth(int(column)) != width + 14)
            Table1->setColumnWidth(int(column), width + 14);
    }
}

void EngineGuide::Table1_Activated(int row)
{
    if (QTableWidgetItem *item = Table1->item(row, DesignationColumn))
        emit EngineChosen(item->text());
}

void EngineGuide::Table1_Sorted()
{
    DrawChart();
}

// The bars and the motors' axis follow the table's order. Only what differs from the chart on the
// screen changes, so that a typed figure moves bars rather than building the chart again.
void EngineGuide::DrawChart()
{
    QStringList categories;
    std::array<QList<qreal>, 3> values;
    double highest = 0;
    for (int row = Table1->rowCount() - 1; row >= 0; --row) { // the axis runs bottom to top
        categories.append(Table1->item(row, DesignationColumn)->text());
        const QTableWidgetItem *altitude = Table1->item(row, AltitudeColumn);
        const double value = std::max(0.0, altitude->data(SortKeyRole).toDouble());
        const int standing = altitude->data(StandingRole).toInt();
        for (std::size_t s = 0; s < values.size(); ++s)
            values[s].append(int(s) == standing ? value : 0.0);
        highest = std::max(highest, value);
    }
    for (std::size_t s = 0; s < values.size(); ++s) {
        QBarSet *set = m_bars[s];
        if (set->count() != values[s].size()) {
            set->remove(0, set->count());
            set->append(values[s]);
            continue;
        }
        for (int bar = 0; bar < set->count(); ++bar) {
            if (set->at(bar) != values[s][bar])
                set->replace(bar, values[s][bar]);
        }
    }
    if (m_motorAxis->categories() != categories) {
        m_motorAxis->clear();
        m_motorAxis->append(categories);
    }
    if (highest != m_highest) {
        m_highest = highest;
        m_altitudeAxis->setRange(0, highest > 0 ? highest : 1);
        m_altitudeAxis->applyNiceNumbers();
    }
}

// The calibrated column, filled by Refresh while the table is not sorting: its items, like the
// other cells, are made once and changed in place.
void EngineGuide::ShowCalibrated()
{
    static_assert(CalibratedColumn == ColumnCount);
    if (Table1->columnCount() <= CalibratedColumn) {
        Table1->setColumnCount(CalibratedColumn + 1);
        Table1->setHorizontalHeaderItem(CalibratedColumn, new QTableWidgetItem(QStringLiteral("較正後の高度\n[m]")));
        // Shown beside the altitude it calibrates; the other columns keep their numbers.
        Table1->horizontalHeader()->moveSection(CalibratedColumn, Table1->horizontalHeader()->visualIndex(AltitudeColumn) + 1);
        // As wide as its header's longer line, like the other columns (FitColumns).
        int width = 0;
        for (const QString &line : Table1->horizontalHeaderItem(CalibratedColumn)->text().split(u'\n'))
            width = std::max(width, Table1->fontMetrics().horizontalAdvance(line));
        Table1->setColumnWidth(CalibratedColumn, width + 14);
    }
    Table1->setColumnHidden(CalibratedColumn, !m_calibration);
    if (!m_calibration)
        return;
    Table1->horizontalHeaderItem(CalibratedColumn)
        ->setToolTip(QStringLiteral("飛行記録にあるこの機体の飛行 %1 回から求めた抗力係数の倍率 ×%2 で計算した到達高度")
                         .arg(m_calibration->Flights)
                         .arg(m_calibration->DragFactor, 0, 'f', 2));
    const std::vector<std::optional<std::int32_t>> altitudes = CalibratedAltitudes(m_design, m_calibration->DragFactor);
    for (int row = 0; row < Table1->rowCount(); ++row) {
        const QTableWidgetItem *designation = Table1->item(row, DesignationColumn);
        const std::size_t index = std::size_t(designation->data(SortKeyRole).toInt()); // the catalogue row
        QTableWidgetItem *item = Table1->item(row, CalibratedColumn);
        if (!item) {
            item = new GuideItem(QString(), NoFigure);
            item->setForeground(Qt::black);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Table1->setItem(row, CalibratedColumn, item);
        }
        const bool known = index < altitudes.size() && altitudes[index];
        item->setText(known ? QString::number(*altitudes[index]) : QStringLiteral("—"));
        item->setData(SortKeyRole, known ? double(*altitudes[index]) : NoFigure);
        item->setBackground(designation->background());
        item->setFont(designation->font());
    }
}

} // namespace altivane
