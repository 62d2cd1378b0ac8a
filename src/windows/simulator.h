#pragma once

// The launch display: the published result of the last successful analysis run, with its
// launch sequence (countdown pictures, the launch sound, a sprite that rises and stops) and at
// the end the altitude, the speed and the advice.
//
// The owner pushes each successful run to it with its run number; the display keeps its own copy
// and its own launch sequence state. That state belongs to the program, not to one window (the
// display destroys itself when its close box is used), so the display hands it over as a value
// when it closes and the owner gives it to the next display it creates:
//   LaunchState m_launch;               // what the last closed display left: shown run number, rise step
//   std::int32_t m_runNumber = 0;       // successful runs so far
//   QPointer<Simulator> m_simulator;
//
//   // at the start of every run
//   if (!m_simulator) {
//       m_simulator = new Simulator(m_launch, this);
//       connect(m_simulator, &Simulator::Closing, this, [this](LaunchState s) { m_launch = s; });
//   }
//   m_simulator->hide();
//   // after a successful run
//   m_simulator->Publish(run.Result, ++m_runNumber);
//   m_simulator->show(); m_simulator->raise(); m_simulator->activateWindow();
//
// Given a parent it still is a window of its own; it goes with its parent. Each time it becomes
// the active window it starts the sequence of a run number it has not yet shown.

#include "analysis/simulationresult.h"
#include "launch/launchsequence.h"
#include "widgets/soundplayer.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

namespace altivane {

class Simulator final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Simulator)
public:
    // Starts from the sequence state a closed display left behind (none before the first).
    explicit Simulator(LaunchState carried = {}, QWidget *parent = nullptr);

    // The run to show and its number (counted by the owner from 1); the sequence starts when the
    // window next becomes active.
    void Publish(const SimulationResult &result, std::int32_t runNumber);

    // The launch sequence's state as it stands: shown run number, rise step, sequence clock.
    const LaunchState &State() const { return m_state; }

    // The two timer handlers, public so that a test can drive the ticks without waiting.
    void Timer1_Timer(); // countdown
    void Timer2_Timer(); // rise

signals:
    // 「この飛行を記録」: the user wants the flight of the shown run in the flight log.
    void RecordRequested();
    // The close box was used: the window goes, its sequence state is handed to whoever makes the next one.
    void Closing(altivane::LaunchState state);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildControls();
    void Form_Activate();
    void Apply(const LaunchView &view);
    void ShowResult();
    void ShowFlightFigures();
    void ShowSky(SkyPicture picture);
    void MoveSprite(std::int32_t topTwips);
    void PlayLaunchSound();
    void RenderPictures();
    QLabel *Label(int number) const { return m_labels[std::size_t(number - 1)]; } // Label1 is Label(1)

    LaunchState m_state;
    SimulationResult m_published;
    std::int32_t m_runNumber = 0;

    QLabel *Image1 = nullptr; // the sky
    QLabel *Image2 = nullptr; // the rocket sprite
    std::array<QLabel *, 13> m_labels{}; // Label1 .. Label13; reach them through Label(number)
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QPushButton *RecordFlight = nullptr; // shown with the result
    SoundPlayer m_sound;

    SkyPicture m_sky = SkyPicture::Three;
    std::int32_t m_spriteTop = SpriteStartTop; // [twips], the sprite's own Top
    qreal m_renderedRatio = 0;                 // device pixel ratio the pictures were drawn at
    QPixmap m_background;
    std::array<QPixmap, 5> m_skies;            // by picture index 1 .. 5
};

} // namespace altivane
