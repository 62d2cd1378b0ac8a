/*
 * The design window: it holds a DesignPicture and two buttons, keeps the last published design and
 * engine texts, and turns them into a DesignDrawing on Redraw. Publish either queues that redraw
 * through NextTurn or runs it at once. Both buttons ask for a path through the DesignViewDialog
 * interface, whose desktop version passes the typed name through SavePathFor. Saving a picture
 * paints with PaintDesign through SavePicture, and printing lays out fin templates from the
 * drawing that is currently shown.
 */
#include "windows/designview.h"

#include "widgets/errormessage.h"
#include "widgets/textwidgets.h"
#include "windows/designfiles.h"
#include "windows/designpicture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace altivane {

namespace {

constexpr qreal ViewFontPoints = 9;
const QSize FirstSize(780, 440);

// The suffix a filter such as "PNG 画像 (*.png)" stands for, with its dot.
QString FilterSuffix(const QString &filter)
{
    // Captures the dot and alphanumerics after the first "*": "PNG 画像 (*.png)" gives ".png". With
    // no match the result is empty, so such a filter adds no suffix.
    const auto match = QRegularExpression(QStringLiteral("\\*(\\.[A-Za-z0-9]+)")).match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString SavePathFor(const QString &typed, const QString &chosenFilter, const QStringList &filters)
{
    // Any filter's suffix counts, without regard to case, so "ref.PNG" typed under the SVG filter
    // stays as typed. A filter with an empty suffix is skipped, because every name ends in the
    // empty string.
    for (const QString &filter : filters) {
        const QString suffix = FilterSuffix(filter);
        if (!suffix.isEmpty() && typed.endsWith(suffix, Qt::CaseInsensitive))
            return typed;
    }
    // "ref" under "SVG 画像 (*.svg)" becomes "ref.svg"; if the chosen filter has no suffix, the name
    // stays as typed.
    return typed + FilterSuffix(chosenFilter);
}

std::optional<QString> FileDesignViewDialog::AskSavePath(QWidget *parent, const QString &title,
                                                         const QString &initialPath, const QStringList &filters)
{
    // Preselects the first filter; the dialog writes the user's choice back into chosenFilter.
    QString chosenFilter = filters.value(0);
    const QString path = QFileDialog::getSaveFileName(parent, title, initialPath, filters.join(QStringLiteral(";;")),
                                                      &chosenFilter);
    // An empty path is how the dialog reports cancel.
    if (path.isEmpty())
        return std::nullopt;
    return SavePathFor(path, chosenFilter, filters);
}

DesignView::DesignView(DesignViewDialog &dialog, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dialog(dialog), m_redraw(this, [this] { Redraw(); })
{
    setObjectName(QStringLiteral("DesignView"));
    setWindowTitle(QStringLiteral("AVN-「設計図」"));
    setFont(ProgramFont(ViewFontPoints));

    m_picture = new DesignPicture(this);
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setAccessibleName(QStringLiteral("設計図"));
    画像を保存 = new QPushButton(QStringLiteral("画像を保存"), this);
    画像を保存->setObjectName(QStringLiteral("画像を保存"));
    型紙を印刷 = new QPushButton(QStringLiteral("型紙を印刷"), this);
    型紙を印刷->setObjectName(QStringLiteral("型紙を印刷"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(画像を保存);
    buttons->addWidget(型紙を印刷);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 1);
    layout->addLayout(buttons);
    resize(FirstSize);

    connect(画像を保存, &QPushButton::clicked, this, &DesignView::画像を保存_Click);
    connect(型紙を印刷, &QPushButton::clicked, this, &DesignView::型紙を印刷_Click);
}

void DesignView::Publish(const RocketDesign &design, const EngineFigureTexts &engine)
{
    m_design = design;
    m_engine = engine;
    // Several publishes within one turn of the event loop give a single redraw; a hidden view is
    // redrawn at once, so that its first paint shows the latest design.
    if (isVisible())
        m_redraw.Request();
    else
        m_redraw.RunNow();
}

void DesignView::Redraw()
{
    // The name is taken at redraw time, so templates are named for the drawing on screen rather
    // than for a design published but not yet drawn.
    m_rocketName = m_design.RocketName;
    m_picture->SetDrawing(DrawDesign(m_design, m_engine));
}

const DesignDrawing &DesignView::Drawing() const
{
    return m_picture->Drawing();
}

void DesignView::画像を保存_Click()
{
    const QString initial = m_lastPicturePath.isEmpty() ? QStringLiteral("設計図.svg") : m_lastPicturePath;
    const auto path = m_dialog.AskSavePath(this, QStringLiteral("画像を保存"), initial,
                                           {QStringLiteral("SVG 画像 (*.svg)"), QStringLiteral("PNG 画像 (*.png)")});
    if (!path)
        return;
    m_lastPicturePath = *path;
    const DesignDrawing &drawing = Drawing();
    // The file is painted at the canvas's current pixel size with the window's font.
    const QFont picturesFont = font();
    const auto failure = SavePicture(*path, m_picture->size(), [&](QPainter &painter, const QRectF &area) {
        PaintDesign(painter, drawing, area, picturesFont);
    });
    if (failure)
        ShowErrorMessage(this, *failure);
}

void DesignView::型紙を印刷_Click()
{
    const TemplateSheets sheets = LayOutTemplates(Drawing(), m_rocketName);
    // No pages means the templates cannot be made; Missing is appended to the message, and no save
    // dialog is shown.
    if (sheets.Pages.empty()) {
        ShowErrorMessage(this, QStringLiteral("型紙を作れません。") + QString::fromStdString(sheets.Missing));
        return;
    }
    const QString initial = m_lastTemplatePath.isEmpty() ? QStringLiteral("型紙.pdf") : m_lastTemplatePath;
    const auto path = m_dialog.AskSavePath(this, QStringLiteral("型紙を印刷"), initial, {QStringLiteral("PDF (*.pdf)")});
    if (!path)
        return;
    // The path is remembered before saving, so it is offered again even if the save fails.
    m_lastTemplatePath = *path;
    if (const auto failure = SaveTemplatesPdf(*path, sheets, font())) {
        ShowErrorMessage(this, *failure);
        return;
    }
    // Notes are shown only after a successful save, one per line after the confirmation sentence.
    if (!sheets.Notes.empty()) {
        QStringList notes;
        for (const std::string &note : sheets.Notes)
            notes << QString::fromStdString(note);
        QMessageBox box(QMessageBox::Information, QStringLiteral("型紙を印刷"),
                        QStringLiteral("型紙を保存しました。") + notes.join(QStringLiteral("\n")), QMessageBox::Ok, this);
        box.exec();
    }
}

} // namespace altivane
