#pragma once

// The engine choice: an editable drop-down of the catalogue designations, bound to the window's
// confirm button and its five engine display fields. Leaving the drop-down presses the button;
// opening or closing its own list, or another window taking the focus, is not leaving it. The
// button writes the designation's figures into the five fields in the order engine mass,
// propellant mass, total impulse, thrust duration, delay time, and writes nothing when the
// catalogue has no such designation. A window builds it like its other controls and binds it once
// the button and the fields exist:
//
//   Combo1 = new EngineChoice(this);
//   Combo1->setObjectName(QStringLiteral("Combo1"));
//   ... Command1 and Label1 .. Label5 ...
//   Combo1->ConfirmWith(Command1, {Label1, Label2, Label3, Label4, Label5});
//   connect(Combo1, &EngineChoice::Confirmed, this, &RoughEstimate::EngineConfirmed); // if it cares
//
// Pressing the button from code (Command1->click()) confirms exactly as the user's click does.
// While the text names no catalogue row, it is shown in red with a tooltip saying that the figures
// shown still belong to the motor confirmed last; nothing else changes.

#include "design/rocketdesign.h"

#include <QComboBox>

#include <array>

class QAbstractButton;
class QLabel;

namespace altivane {

class EngineChoice final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineChoice)
public:
    explicit EngineChoice(QWidget *parent = nullptr);

    // The button whose click confirms, and the five display fields it writes, in the order above.
    void ConfirmWith(QAbstractButton *confirm, const std::array<QLabel *, 5> &figures);

    // What the five display fields show now, with the designation they were confirmed for.
    EngineFigureTexts Figures() const;

signals:
    // After every confirm, whether or not the catalogue had the designation; figuresChanged
    // tells whether any of the five texts is now different.
    void Confirmed(bool figuresChanged);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void LostFocus();
    void Confirm_Click();
    void MarkUnknownDesignation();

    QAbstractButton *m_confirm = nullptr;
    std::array<QLabel *, 5> m_figures{};
    std::string m_confirmed; // the designation whose figures the fields show; empty before the first
};

} // namespace altivane
