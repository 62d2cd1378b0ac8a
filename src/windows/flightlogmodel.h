#pragma once

#include "flightlog/flightrecord.h"

#include <QAbstractTableModel>

#include <vector>

namespace altivane {

// The flight log's table: one row per flight, the shown columns only. Sorting and filtering are
// done here over the rows' own values (numbers as numbers, an empty figure last in either order),
// so that a click on a header reorders a list of row numbers and nothing else.
class FlightTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlightTableModel)
public:
    enum Column {
        DateColumn, RocketColumn, EngineColumn, PlaceColumn, PredictedColumn, SpeedColumn, MeasuredColumn,
        MethodColumn, DifferenceColumn, RelativeColumn, WindColumn, AngleColumn, NotesColumn, ColumnCount,
    };
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit FlightTableModel(QObject *parent = nullptr);

    // Replaces every row; the filter and the sort order stay.
    void SetRows(std::vector<FlightRow> rows);
    // Shows only the rows whose rocket, motor, place or notes hold the text (any case); empty shows all.
    void SetFilter(const QString &text);
    const std::vector<FlightRow> &Rows() const { return m_rows; } // every row, filtered or not
    const FlightRow &RowAt(int row) const { return m_rows[std::size_t(m_shown[std::size_t(row)])]; }
    int RowOf(qint64 id) const; // the shown row of that flight, or -1

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void Arrange(); // m_shown from m_rows, the filter and the sort order

    std::vector<FlightRow> m_rows;
    std::vector<int> m_shown; // indices into m_rows, in the shown order
    QString m_filter;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace altivane
