#pragma once

#include "flightlog/flightrecord.h"
#include "widgets/openfile.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace altivane {

// The editor of one flight: date, place, the measured altitude and how it was measured (typed,
// from one station's distance, eye height and angle, from a two-station track, or from an
// altimeter's file, whose columns are chosen when it has more than two), wind, launch angle and
// notes. OK checks every field and names the first bad one with its reason; nothing is taken until
// all are good.
class FlightEditor final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlightEditor)
public:
    // files asks for the altimeter's file; Qt's own dialog when none is given.
    explicit FlightEditor(const FlightRecord &flight, QWidget *parent = nullptr, OpenFileQuestion *files = nullptr);
    const FlightRecord &Flight() const { return m_flight; }

    void accept() override;

private:
    void OneStation_Click();
    void TwoStations_Click();
    void Altimeter_Click();
    // The columns and unit to read the file with: asked when it has more than two columns, else
    // those suggested; nothing when the user cancelled.
    std::optional<AltimeterCsvOptions> ChooseColumns(const QString &path, const AltimeterColumns &columns);

    FlightRecord m_flight;
    QLineEdit *Date = nullptr;
    QLineEdit *Place = nullptr;
    QLineEdit *Measured = nullptr;
    QComboBox *Method = nullptr;
    QLineEdit *Wind = nullptr;
    QLineEdit *Angle = nullptr;
    QPlainTextEdit *Notes = nullptr;
    QComboBox *AltimeterUnit = nullptr;
    QLineEdit *Distance = nullptr;    // one station: L [m]
    QLineEdit *EyeHeight = nullptr;   // T [m]
    QLineEdit *Elevation = nullptr;   // ∠A [degrees]
    QLabel *Prediction = nullptr;
    QLabel *TrackInfo = nullptr;
    std::vector<AltitudeSample> m_curve;
    QtOpenFileQuestion m_qtFiles;
    OpenFileQuestion *m_files = nullptr;
};

} // namespace altivane
