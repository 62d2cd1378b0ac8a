#pragma once

#include "design/rocketdesign.h"
#include "widgets/nextturn.h"
#include "tools/calibration.h"

#include <QWidget>

#include <array>
#include <vector>
#include <optional>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QValueAxis;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace altivane {

// The motor guide: every catalogue motor on the design the main window holds, one row each, with
// the figures of the launch display, the time from burnout to the top, the ejection verdict and
// the flight verdict; sortable (altitude, highest first, to begin with), rows coloured by how the
// motor does, and a bar chart of the altitudes in the table's order. Modeless and resizable.
// Activating a row (double-click or Enter) asks for that motor to be confirmed.
// The owner publishes the design at every change; a burst of changes is computed once, at the
// next turn of the event loop, and the table's cells and the chart's bars change in place.
class EngineGuide final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineGuide)
public:
    explicit EngineGuide(QWidget *parent = nullptr);

    // Shows the guide of this design; the row of the design's own motor is set in bold. While the
    // guide is on the screen the table follows at the next turn of the event loop, once for all
    // the designs published until then, or, while the designs come in a burst (typing), once the
    // burst pauses; a hidden guide is brought up to date at once.
    // With a calibration from the flight log, a second altitude column 「較正後の高度」 stands beside
    // the guide's own altitude: each motor flown with the rocket's drag factor. Hidden without one.
    void Publish(const RocketDesign &design, const std::optional<DragCalibration> &calibration = std::nullopt);
    static constexpr int CalibratedColumn = 13; // after every column of the guide's own table

    enum Column {
        DesignationColumn,
        ImpulseColumn,
        BurnTimeColumn,
        DelayColumn,
        ThrustColumn,
        MassColumn,
        StabilityColumn,
        AltitudeColumn,
        SpeedColumn,
        ApogeeTimeColumn,
        MarginColumn,
        EjectionColumn,
        FlightColumn,
        ColumnCount,
    };

signals:
    // The user chose this designation (UTF-8 text of a catalogue row).
    void EngineChosen(const QString &designation);

private:
    void Refresh(); // the table and the chart of the last published design
    void Table1_Activated(int row);
    void Table1_Sorted();
    void FitColumns();
    void ShowCalibrated();
    void DrawChart();

    static constexpr std::size_t Columns = ColumnCount;
    // One row of cells in catalogue order, wherever sorting has put it, with each text's width.
    struct RowCells {
        std::array<QTableWidgetItem *, Columns> Items{};
        std::array<int, Columns> Widths{};
        bool Own = false;
    };

    QLabel *Label1 = nullptr; // what the guide is, and that the apogee time is our own figure
    QTableWidget *Table1 = nullptr;
    QChartView *Chart1 = nullptr;
    std::array<QBarSet *, 3> m_bars{}; // by RowStanding
    QBarCategoryAxis *m_motorAxis = nullptr;
    QValueAxis *m_altitudeAxis = nullptr;
    RocketDesign m_design;              // the last published
    std::optional<DragCalibration> m_calibration; // and its rocket's calibration, if any
    WhenQuiet m_refresh;                // Refresh: at the next turn, or when typing pauses
    std::vector<RowCells> m_rows;       // made at the first refresh, then changed in place
    std::array<int, Columns> m_headerWidths{};
    double m_highest = -1;              // the altitude axis was last fitted to this
};

} // namespace altivane
