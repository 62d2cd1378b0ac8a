#pragma once

#include "design/rocketdesign.h"

#include <QWidget>

#include <array>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QValueAxis;
class QLabel;
class QTableWidget;

namespace altivane {

// The motor guide: every catalogue motor on the design the main window holds, one row each, with
// the figures of the launch display, the time from burnout to the top, the ejection verdict and
// the flight verdict; sortable (altitude, highest first, to begin with), rows coloured by how the
// motor does, and a bar chart of the altitudes in the table's order. Modeless and resizable.
// Activating a row (double-click or Enter) asks for that motor to be confirmed.
class EngineGuide final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineGuide)
public:
    explicit EngineGuide(QWidget *parent = nullptr);

    // Shows the guide of this design; the row of the design's own motor is set in bold.
    void ShowDesign(const RocketDesign &design);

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
    void Table1_Activated(int row);
    void Table1_Sorted();
    void FitColumns();
    void DrawChart();

    QLabel *Label1 = nullptr; // what the guide is, and that the apogee time is our own figure
    QTableWidget *Table1 = nullptr;
    QChartView *Chart1 = nullptr;
    std::array<QBarSet *, 3> m_bars{}; // by RowStanding
    QBarCategoryAxis *m_motorAxis = nullptr;
    QValueAxis *m_altitudeAxis = nullptr;
};

} // namespace altivane
