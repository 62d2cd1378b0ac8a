#pragma once

// The rough estimate of the peak altitude: a motor from the catalogue, the rocket's mass without
// it, and four whole numbers (average mass, burnout speed, coasting time, altitude).
//
// Modeless. 閉じる hides it with everything kept; its close box destroys it. The owner keeps
//   QPointer<RoughEstimate> m_roughEstimate;
//   if (!m_roughEstimate) m_roughEstimate = new RoughEstimate(this);
//   m_roughEstimate->show(); m_roughEstimate->raise(); m_roughEstimate->activateWindow();
// Given a parent it still is a window of its own; it goes with its parent.

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace altivane {

class EngineChoice;
class PictureButton;

class RoughEstimate final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoughEstimate)
public:
    explicit RoughEstimate(QWidget *parent = nullptr);

private:
    void BuildControls();
    void Form_Load();
    void Command2_Click(); // 計算: the estimate
    void Command3_Click(); // 閉じる

    // The engine list; leaving it presses Command1 (決定), which writes Label1 .. Label5.
    EngineChoice *Combo1 = nullptr;
    PictureButton *Command1 = nullptr;
    PictureButton *Command2 = nullptr;
    PictureButton *Command3 = nullptr;
    QLineEdit *Text1 = nullptr;
    // Label1 .. Label5: EngineMass, PropellantMass, TotalImpulse, ThrustDuration, DelayTime;
    // Label6 .. Label9: AverageMass, BurnoutSpeed, CoastTime, Altitude.
    std::array<QLabel *, 9> Label{};
};

} // namespace altivane
