#pragma once

#include "design/rocketdesign.h"
#include "tools/calibration.h"
#include "tools/flightplan.h"

#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <optional>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

namespace altivane {

class DesignViewDialog;

// AVN-「飛行計画」: the flight from ignition to landing on the current design and motor, the rod
// exit, the recovery sized, the drift and the checks before launching, recomputed on every change
// of the design or of its own fields. What the user types here is kept per design (see PlanStore)
// and never half: only a complete set of readable fields is kept.
class FlightPlanView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlightPlanView)
public:
    struct Source {
        RocketDesign Design;
        EngineFigureTexts Engine;
        QString DesignPath; // empty for a design that has no file
        // The design's rocket calibrated from the flight log, when it has measured flights: the
        // plan is then also flown with the drag coefficient × its factor, shown as 較正後.
        std::optional<DragCalibration> Calibration;
    };
    FlightPlanView(DesignViewDialog &dialog, QString storePath, QWidget *parent = nullptr);

    // The design to plan, pushed by the owner at the start and on every change; another design
    // brings its own kept inputs.
    void Publish(Source source);

    PlanTexts Texts() const;
    const std::optional<FlightPlan> &Plan() const { return m_plan; }
    const std::optional<FlightPlan> &CalibratedPlan() const { return m_calibrated; }
    QLineEdit *Field(PlanField field) const { return m_fields.at(field); }
    QLabel *Reason(PlanField field) const { return m_reasons.at(field); }

private:
    void Inputs_Changed();
    void 型紙を印刷_Click();
    void SetTexts(const PlanTexts &texts);
    void Recompute(bool keep); // keep: the user changed the inputs, so they are kept
    void ShowPlan();
    void DrawChart();

    DesignViewDialog &m_dialog;
    QString m_storePath;
    QString m_key;
    Source m_source;
    std::optional<FlightPlan> m_plan;
    std::optional<FlightPlan> m_calibrated; // the same inputs with the rocket's calibration
    bool m_filling = false;

    std::map<PlanField, QLineEdit *> m_fields;
    std::map<PlanField, QLabel *> m_reasons;
    QComboBox *Recovery = nullptr;
    QComboBox *Shape = nullptr;
    QComboBox *Licence = nullptr;
    QLabel *Status = nullptr;
    QChartView *Chart1 = nullptr;
    QLineSeries *m_altitude = nullptr;
    QLineSeries *m_speed = nullptr;
    QLineSeries *m_calibratedAltitude = nullptr;
    std::array<QScatterSeries *, 5> m_events{}; // one per PlanEventKind, named in the legend
    QValueAxis *m_timeAxis = nullptr;
    QValueAxis *m_altitudeAxis = nullptr;
    QValueAxis *m_speedAxis = nullptr;
    QTableWidget *Events = nullptr;
    QLabel *Advice = nullptr;
    QLabel *Calibrated = nullptr; // the calibrated peak, or nothing
    QTableWidget *Checks = nullptr;
    QPushButton *型紙を印刷 = nullptr;
    QString m_lastPdfPath;
};

} // namespace altivane
