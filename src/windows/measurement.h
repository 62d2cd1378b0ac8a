#pragma once

// The field tool for the altitude a rocket reached: the distance L to the pad, the observer's eye
// height T and the elevation A at the top of the flight give H = L · tan A + T.
//
// Modeless. 閉じる hides it with everything kept; its close box destroys it. The owner keeps
//   QPointer<Measurement> m_measurement;
//   if (!m_measurement) m_measurement = new Measurement(this);
//   m_measurement->show(); m_measurement->raise(); m_measurement->activateWindow();

#include <QWidget>

class QLabel;
class QPushButton;
class QLineEdit;

namespace altivane {

class PictureButton;

class Measurement final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Measurement)
public:
    explicit Measurement(QWidget *parent = nullptr);

signals:
    // 「この高度を記録」: the altitude last computed [m], for a flight in the flight log.
    void RecordRequested(double altitude);

private:
    void BuildControls();
    void Form_Load();
    void Command1_Click(); // 計算
    void Command2_Click(); // 閉じる

    QLineEdit *Text1 = nullptr; // distance L [m]
    QLineEdit *Text2 = nullptr; // eye height T [m]
    QLineEdit *Text3 = nullptr; // angle A [degrees]
    QLabel *Label1 = nullptr;   // altitude H [m]
    PictureButton *Command1 = nullptr;
    PictureButton *Command2 = nullptr;
    QPushButton *RecordAltitude = nullptr; // enabled once an altitude is computed
    double m_altitude = 0;                 // [m] the last computed, as shown
};

} // namespace altivane
