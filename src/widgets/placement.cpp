/*
 * Positions a window's controls from a geometry table given in twips. PlaceControls first stops
 * the program over any row with no control, and over any design-grid place that has no matching
 * row. It then sets each control from its design-grid place, or from its own row when there is
 * none, at the design grid's twips per pixel. ScaleControls finally applies ApplyDisplayScaling's
 * rows at the display's twips per pixel. NamedControl stops the program on any name that matches
 * no control.
 */
#include "widgets/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace altivane {

namespace {

QString NameOf(const ControlGeometry &row)
{
    return QString::fromLatin1(row.Name.data(), qsizetype(row.Name.size()));
}

// The control a row places. A row that names no control of the window is a programming error
// that would leave a control unplaced without a word, so it stops the program in every build.
QWidget *NamedControl(QWidget *window, const ControlGeometry &row)
{
    // findChild looks through all descendants by objectName, so nested controls are found as well.
    QWidget *control = window->findChild<QWidget *>(NameOf(row));
    if (!control)
        qFatal("geometry row \"%s\" names no control of window \"%s\"", qPrintable(NameOf(row)),
               qPrintable(window->objectName()));
    return control;
}

// The display-scaling rule over the controls the table names; nothing on the design grid.
void ScaleControls(QWidget *window, const WindowGeometryTable &table, TwipsPerPixel display)
{
    const auto scaled = ApplyDisplayScaling(table, display.X, display.Y);
    // When ApplyDisplayScaling gives nothing, the controls keep the geometry from the design-grid
    // pass.
    if (!scaled)
        return;
    for (const ControlGeometry &row : scaled->Controls) {
        QWidget *control = NamedControl(window, row);
        if (row.FontPoints) {
            QFont font = control->font();
            font.setPointSizeF(*row.FontPoints);
            control->setFont(font);
        }
        // A row with no height converts the control's current pixel height to twips, so it
        // round-trips. For example, 20 px × 15 twips per pixel = 300 twips, and 300 / 15 = 20 px.
        const float height = row.Height ? *row.Height : static_cast<float>(control->height()) * display.Y;
        QRect geometry = TwipsToPixels(row.Left, row.Top, row.Width, height, display);
        // The height is then replaced by the size hint's height, so it follows the new font.
        if (!row.Height)
            geometry.setHeight(control->sizeHint().height());
        control->setGeometry(geometry);
    }
}

} // namespace

TwipsPerPixel ScreenTwipsPerPixel(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the design grid's scale is used.
    if (!screen)
        return DesignGrid;
    // For example, if TwipsPerInch is 1440, a logical 96 dpi gives 15 twips per pixel.
    return {static_cast<float>(TwipsPerInch / screen->logicalDotsPerInchX()),
            static_cast<float>(TwipsPerInch / screen->logicalDotsPerInchY())};
}

QRect TwipsToPixels(float left, float top, float width, float height, TwipsPerPixel display)
{
    // lround rounds halves away from zero; for example, 1000 twips at 15 twips per pixel is 66.67,
    // which gives 67 px.
    const auto px = [](float twips, float perPixel) { return static_cast<int>(std::lround(twips / perPixel)); };
    // Width and height are rounded on their own, not as right − left, so a right edge can be one
    // pixel off the rounded sum.
    return {px(left, display.X), px(top, display.Y), px(width, display.X), px(height, display.Y)};
}

QStringList UnplacedRows(const QWidget *window, const WindowGeometryTable &table)
{
    QStringList unplaced;
    // A name that occurs more than once is listed once for each row.
    for (const ControlGeometry &row : table.Controls) {
        if (!window->findChild<QWidget *>(NameOf(row)))
            unplaced << NameOf(row);
    }
    for (const ControlGeometry &place : table.DesignGridPlaces) {
        const bool hasRow = std::any_of(table.Controls.begin(), table.Controls.end(),
                                        [&place](const ControlGeometry &row) { return row.Name == place.Name; });
        if (!hasRow)
            unplaced << NameOf(place);
    }
    return unplaced;
}

void PlaceControls(QWidget *window, const WindowGeometryTable &table, TwipsPerPixel display)
{
    // A design-grid place without its row would be ignored: as loud as a missing control.
    if (const QStringList unplaced = UnplacedRows(window, table); !unplaced.isEmpty())
        qFatal("geometry rows without a control or a row of window \"%s\": %s", qPrintable(window->objectName()),
               qPrintable(unplaced.join(u", ")));
    // The first design-grid place with the same name wins; a row with no such place stands for
    // itself.
    const auto designGridPlace = [&table](const ControlGeometry &scalingRow) -> const ControlGeometry & {
        for (const ControlGeometry &row : table.DesignGridPlaces) {
            if (row.Name == scalingRow.Name)
                return row;
        }
        return scalingRow;
    };
    for (const ControlGeometry &scalingRow : table.Controls) {
        const ControlGeometry &row = designGridPlace(scalingRow);
        QWidget *control = NamedControl(window, row);
        // A missing height keeps the control's present pixel height, converted through the design
        // grid and back.
        const float height = row.Height ? *row.Height : static_cast<float>(control->height()) * DesignGrid.Y;
        control->setGeometry(TwipsToPixels(row.Left, row.Top, row.Width, height, DesignGrid));
    }
    // The scaling pass comes last, so the scaled rows override the design-grid geometry of the
    // controls they name.
    ScaleControls(window, table, display);
}

} // namespace altivane
