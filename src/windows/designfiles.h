#pragma once

// The design view's files: the drawing as SVG or PNG, and the fin templates as an A4 PDF. Each is
// written through a temporary file that replaces the target only once complete.

#include "tools/designdrawing.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPaintDevice;

namespace altivane {

// A series of pages to paint the template sheets on: the PDF writer, or pictures in tests.
class SheetDevice
{
public:
    virtual ~SheetDevice() = default;
    virtual QPaintDevice &Device() = 0; // painted at its own resolution
    virtual bool NewPage() = 0;         // called before every page but the first
};

// Paints the sheets at true size: a millimetre of a sheet becomes the device's dots per millimetre.
// False when the device would not start a page.
bool PaintSheets(SheetDevice &device, const TemplateSheets &sheets, const QFont &font);

// The sheets as a PDF of A4 pages without margins. The reason in Japanese when nothing was saved.
std::optional<QString> SaveTemplatesPdf(const QString &path, const TemplateSheets &sheets, const QFont &font);
// The same for any sheets: title is the document's title and names it in the reason (「記録用紙」).
std::optional<QString> SaveSheetsPdf(const QString &path, const TemplateSheets &sheets, const QFont &font,
                                     const QString &title);

// A picture of the given size in pixels, painted by paint into the area (0, 0, size): SVG when the
// path ends in ".svg", PNG (at twice the pixels, for a crisp look) otherwise.
std::optional<QString> SavePicture(const QString &path, QSize size,
                                   const std::function<void(QPainter &, const QRectF &)> &paint);

} // namespace altivane
