/*
 * Keeps every flight in m_rows and shows them through m_shown, a list of indices into m_rows, so a
 * view row maps to a flight by one lookup (RowAt). Arrange rebuilds m_shown from the filter and
 * the sort state. SetRows and SetFilter wrap it in a model reset. sort wraps it in a layout change
 * that moves persistent indices to the new rows. Figure gives the same value to display and to
 * sorting, so a numeric column sorts by the number it shows.
 */
#include "windows/flightlogmodel.h"

#include "flightlog/flightlogtexts.h"

#include <algorithm>
#include <numeric>

namespace altivane {

namespace {

// Indexed by Column; sized by ColumnCount, so a new column gets a slot here in enum order.
const char *const Headers[FlightTableModel::ColumnCount] = {
    "日時", "機体", "エンジン", "場所", "予測高度 [m]", "予測速度 [m/s]", "実測高度 [m]", "測定方法",
    "差 [m]", "差 [%]", "風速 [m/s]", "発射角 [度]", "メモ",
};

// The figure of a numeric column, or nothing for a text column or an unknown figure.
std::optional<double> Figure(const FlightRow &row, int column)
{
    switch (column) {
    case FlightTableModel::PredictedColumn: return row.Predicted;
    case FlightTableModel::SpeedColumn: return row.PredictedSpeed;
    case FlightTableModel::MeasuredColumn: return row.Measured;
    case FlightTableModel::DifferenceColumn: return Difference(row.Measured, row.Predicted);
    // The relative difference is a fraction and is shown as a percentage, e.g. 0.05 becomes 5.
    case FlightTableModel::RelativeColumn: {
        const auto relative = RelativeDifference(row.Measured, row.Predicted);
        return relative ? std::optional(*relative * 100) : std::nullopt;
    }
    case FlightTableModel::WindColumn: return row.Wind;
    case FlightTableModel::AngleColumn: return row.LaunchAngle;
    default: return std::nullopt;
    }
}

// Relies on the enum order: every column from PredictedColumn on is numeric except MethodColumn
// and NotesColumn, so a new text column placed after PredictedColumn must be excluded here too.
bool NumericColumn(int column)
{
    return column >= FlightTableModel::PredictedColumn && column != FlightTableModel::MethodColumn
           && column != FlightTableModel::NotesColumn;
}

// Any column not listed falls to the date, DateColumn included. The reference points into the row,
// so the row must outlive its use.
const QString &Text(const FlightRow &row, int column)
{
    switch (column) {
    case FlightTableModel::RocketColumn: return row.Rocket;
    case FlightTableModel::EngineColumn: return row.Engine;
    case FlightTableModel::PlaceColumn: return row.Place;
    case FlightTableModel::NotesColumn: return row.Notes;
    default: return row.Date;
    }
}

int Decimals(int column)
{
    // Predicted altitude and launch angle show whole numbers, the rest one decimal, e.g. a speed
    // of 12.34 shows as 12.3.
    return column == FlightTableModel::PredictedColumn || column == FlightTableModel::AngleColumn ? 0 : 1;
}

} // namespace

FlightTableModel::FlightTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void FlightTableModel::SetRows(std::vector<FlightRow> rows)
{
    // A reset rather than row signals because every row may change; views drop their selection,
    // which the window restores itself.
    beginResetModel();
    m_rows = std::move(rows);
    Arrange();
    endResetModel();
}

void FlightTableModel::SetFilter(const QString &text)
{
    beginResetModel();
    // Trimmed, so text of spaces alone counts as empty and shows every row.
    m_filter = text.trimmed();
    Arrange();
    endResetModel();
}

int FlightTableModel::RowOf(qint64 id) const
{
    // A linear search over the shown rows only, so a flight hidden by the filter gives -1 like an
    // unknown id.
    const auto found = std::find_if(m_shown.begin(), m_shown.end(), [&](int i) { return m_rows[std::size_t(i)].Id == id; });
    return found == m_shown.end() ? -1 : int(found - m_shown.begin());
}

int FlightTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int FlightTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FlightTableModel::data(const QModelIndex &index, int role) const
{
    // Also refuses an index whose row lies past the shown rows after a change.
    if (!index.isValid() || index.row() >= int(m_shown.size()))
        return {};
    const FlightRow &row = RowAt(index.row());
    const int column = index.column();
    // The id is answered for any column, before the role checks below.
    if (role == IdRole)
        return row.Id;
    if (role == Qt::TextAlignmentRole)
        return NumericColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // Checked before NumericColumn because the method column is neither numeric nor in Text, which
    // would show the date.
    if (column == MethodColumn)
        return MethodText(row.Method);
    if (!NumericColumn(column))
        return Text(row, column);
    const auto figure = Figure(row, column);
    // An unknown figure shows as an empty cell rather than a number.
    if (!figure)
        return QString();
    QString text = QString::number(*figure, 'f', Decimals(column));
    // Only strictly positive differences get a plus, e.g. 3.2 shows as "+3.2"; zero and negatives
    // keep their own form.
    if ((column == DifferenceColumn || column == RelativeColumn) && *figure > 0)
        text.prepend(u'+');
    return text;
}

QVariant FlightTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(Headers[section]);
}

void FlightTableModel::sort(int column, Qt::SortOrder order)
{
    // An out-of-range column leaves the order and the stored sort state as they were.
    if (column < 0 || column >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current cell follow their flights.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> flights;
    flights.reserve(std::size_t(before.size()));
    // Records which m_rows entry each persistent index stands on, before Arrange reorders m_shown.
    for (const QModelIndex &index : before)
        flights.push_back(m_shown[std::size_t(index.row())]);
    m_sortColumn = column;
    m_sortOrder = order;
    Arrange();
    // The inverse of the new m_shown; the filter is unchanged by sorting, so every recorded flight
    // finds a row.
    std::vector<int> rowOfFlight(m_rows.size(), -1);
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        rowOfFlight[std::size_t(m_shown[row])] = int(row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOfFlight[std::size_t(flights[std::size_t(i)])], before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FlightTableModel::Arrange()
{
    m_shown.clear();
    m_shown.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const FlightRow &row = m_rows[std::size_t(i)];
        // Date and measurement fields are not searched; a match in any one of the four text fields
        // keeps the row.
        if (m_filter.isEmpty() || row.Rocket.contains(m_filter, Qt::CaseInsensitive)
            || row.Engine.contains(m_filter, Qt::CaseInsensitive) || row.Place.contains(m_filter, Qt::CaseInsensitive)
            || row.Notes.contains(m_filter, Qt::CaseInsensitive))
            m_shown.push_back(i);
    }
    // Until the first sort the rows stay in the order SetRows gave them.
    if (m_sortColumn < 0)
        return;
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Ties keep the log's order (date, then id), so the same click always gives the same rows.
    const auto byPlace = [&](int a, int b, int compared) {
        // Turns a three-way result into "a before b", flipped for descending order, e.g. compared
        // > 0 in descending order puts a first.
        if (compared != 0)
            return descending ? compared > 0 : compared < 0;
        return a < b;
    };
    if (NumericColumn(column)) {
        // The keys once, not at every comparison; an unknown figure sorts last either way.
        std::vector<std::optional<double>> keys(m_rows.size());
        for (int i : m_shown)
            keys[std::size_t(i)] = Figure(m_rows[std::size_t(i)], column);
        std::sort(m_shown.begin(), m_shown.end(), [&](int a, int b) {
            const auto &x = keys[std::size_t(a)];
            const auto &y = keys[std::size_t(b)];
            // A known figure goes before an unknown one whatever the order; two unknown figures
            // keep index order.
            if (!x || !y)
                return x.has_value() != y.has_value() ? x.has_value() : a < b;
            return byPlace(a, b, *x < *y ? -1 : (*y < *x ? 1 : 0));
        });
    } else if (column == MethodColumn) {
        // In the order the editor offers them; a flight not yet measured last, as an empty figure.
        const auto rank = [&](int i) {
            const MeasureMethod method = m_rows[std::size_t(i)].Method;
            // Measured methods rank by their enum value; None ranks 0 so the comparison below can
            // put it last.
            return method == MeasureMethod::None ? 0 : int(method);
        };
        std::sort(m_shown.begin(), m_shown.end(), [&](int a, int b) {
            // When exactly one of the two is unmeasured, a goes first only if b is the unmeasured
            // one.
            if ((rank(a) == 0) != (rank(b) == 0))
                return rank(b) == 0;
            return byPlace(a, b, rank(a) - rank(b));
        });
    } else {
        std::sort(m_shown.begin(), m_shown.end(), [&](int a, int b) {
            // QString::compare with default arguments compares UTF-16 code units case-sensitively,
            // not by locale.
            return byPlace(a, b, Text(m_rows[std::size_t(a)], column).compare(Text(m_rows[std::size_t(b)], column)));
        });
    }
}

} // namespace altivane
