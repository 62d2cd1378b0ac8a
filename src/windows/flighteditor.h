#pragma once

#include "flightlog/flightrecord.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace altivane {

// The editor of one flight: date, place, the measured altitude and how it was measured (typed,
// from a two-station track, or from an altimeter's file), wind, launch angle and notes. OK checks
// every field and names the first bad one with its reason; nothing is taken until all are good.
class FlightEditor final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FlightEditor)
public:
    explicit FlightEditor(const FlightRecord &flight, QWidget *parent = nullptr);
    const FlightRecord &Flight() const { return m_flight; }

    void accept() override;

private:
    void TwoStations_Click();
    void Altimeter_Click();
    // The altitude read from a file, for tests and the button alike.
    bool TakeAltimeterFile(const QString &path);

    FlightRecord m_flight;
    QLineEdit *Date = nullptr;
    QLineEdit *Place = nullptr;
    QLineEdit *Measured = nullptr;
    QComboBox *Method = nullptr;
    QLineEdit *Wind = nullptr;
    QLineEdit *Angle = nullptr;
    QPlainTextEdit *Notes = nullptr;
    QComboBox *AltimeterUnit = nullptr;
    QLabel *Prediction = nullptr;
    QLabel *TrackInfo = nullptr;
    std::vector<AltitudeSample> m_curve;
};

} // namespace altivane
