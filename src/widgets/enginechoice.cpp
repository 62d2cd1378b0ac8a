/*
 * An editable drop-down filled from the engine catalogue that, once bound by ConfirmWith to a
 * button and five labels, copies the figures for the typed designation into those labels on each
 * click of the button. Leaving the drop-down clicks the button, so Confirm_Click runs whichever
 * way a confirm starts. Confirm_Click records the confirmed designation in m_confirmed, recolours
 * the text through MarkUnknownDesignation, and emits Confirmed. m_confirmed also decides which
 * tooltip an unknown text gets.
 */
#include "widgets/enginechoice.h"

#include "design/enginecatalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace altivane {

EngineChoice::EngineChoice(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the text is taken as typed: no completion, no case change
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (std::string_view item : EngineCatalogue::ListItems())
        addItem(QString::fromLatin1(item.data(), qsizetype(item.size())));
    setCurrentIndex(-1);
    clearEditText();
    // The connection is made only after filling and clearing, so the red marking reacts only to
    // later edits.
    connect(this, &QComboBox::editTextChanged, this, &EngineChoice::MarkUnknownDesignation);
}

void EngineChoice::MarkUnknownDesignation()
{
    const std::string text = currentText().toStdString();
    // An empty box before any confirm is the fresh start, not a mistake.
    const bool unknown = !EngineCatalogue::Find(text) && !(text.empty() && m_confirmed.empty());
    // The line edit's own palette is copied, so only the Text role changes. A known text returns
    // to the drop-down's normal text colour.
    QPalette colours = lineEdit()->palette();
    colours.setColor(QPalette::Text, unknown ? QColor(0xc0, 0, 0) : palette().color(QPalette::Text));
    lineEdit()->setPalette(colours);
    // A known text clears the tooltip. An unknown one gets one of two wordings, depending on
    // whether anything has been confirmed yet; the second names m_confirmed.
    if (!unknown)
        setToolTip(QString());
    else if (m_confirmed.empty())
        setToolTip(QStringLiteral("一覧にないエンジンです。エンジンはまだ決定されていないため、数値は表示されていません。"));
    else
        setToolTip(QStringLiteral("一覧にないエンジンです。表示中の数値は、最後に決定したエンジン「%1」のものです。")
                       .arg(QString::fromStdString(m_confirmed)));
}

void EngineChoice::ConfirmWith(QAbstractButton *confirm, const std::array<QLabel *, 5> &figures)
{
    m_confirm = confirm;
    m_figures = figures;
    connect(m_confirm, &QAbstractButton::clicked, this, &EngineChoice::Confirm_Click);
}

EngineFigureTexts EngineChoice::Figures() const
{
    // An unbound (null) label reads as empty text, so it counts as unchanged in the before/after
    // comparison.
    const auto text = [this](std::size_t i) { return m_figures[i] ? m_figures[i]->text().toStdString() : std::string(); };
    return {text(0), text(1), text(2), text(3), text(4), m_confirmed};
}

void EngineChoice::focusOutEvent(QFocusEvent *event)
{
    // Opening or closing the list, or switching to another window, is not leaving the drop-down.
    const QWidget *now = QApplication::focusWidget();
    // Focus that lands on the drop-down, on one of its children (its line edit) or anywhere in the
    // popup list's window still counts as inside.
    const bool stillInside = now && (now == this || isAncestorOf(now) || now->window() == view()->window());
    const Qt::FocusReason reason = event->reason();
    // Popup and window-activation reasons never confirm, even when the focus has moved elsewhere.
    if (!stillInside && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        LostFocus();
    QComboBox::focusOutEvent(event);
}

void EngineChoice::LostFocus()
{
    // With no button bound, leaving the drop-down does nothing.
    if (m_confirm)
        m_confirm->click();
}

void EngineChoice::Confirm_Click()
{
    const EngineFigureTexts before = Figures();
    // With no catalogue match, neither the labels nor m_confirmed change; only the marking and the
    // signal below still happen.
    if (const auto figures = EngineFigureTextsFor(currentText().toStdString())) {
        m_confirmed = figures->Designation;
        // The order of this array is the order of the labels passed to ConfirmWith.
        const std::string *texts[5] = {&figures->EngineMass, &figures->PropellantMass, &figures->TotalImpulse,
                                       &figures->ThrustDuration, &figures->DelayTime};
        for (std::size_t i = 0; i < m_figures.size(); ++i) {
            if (m_figures[i])
                m_figures[i]->setText(QString::fromStdString(*texts[i]));
        }
    }
    // This runs again here because m_confirmed may have just changed, which changes the tooltip's
    // wording without any edit to the text.
    MarkUnknownDesignation();
    emit Confirmed(Figures() != before);
}

} // namespace altivane
