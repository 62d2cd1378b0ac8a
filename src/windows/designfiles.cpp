/*
 * Writes the design view's files: template sheets as an A4 PDF, and the drawing as SVG or PNG.
 * Each save first builds the whole file in a memory buffer through SaveAtomically, whose callback
 * paints into that buffer. Only then are the bytes handed to WriteFileSafely; a failure gives a
 * Japanese reason and success gives nullopt. PaintSheets turns millimetres into device dots from
 * the device's logical DPI and draws each page's outlines, lines and texts, with PdfSheets
 * supplying the PDF writer as its SheetDevice.
 */
#include "windows/designfiles.h"

#include "design/units.h"
#include "io/pathbytes.h"
#include "io/safewrite.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace altivane {

namespace {

// At this resolution a millimetre is about 47 dots (1200 / 25.4), so 0.1 mm spans nearly five.
constexpr int PdfResolution = 1200; // dots per inch: fine enough for a 0.1 mm check
constexpr qreal CutLine = 0.3;      // pen widths [mm]
constexpr qreal MarkLine = 0.25;
constexpr qreal DimensionLine = 0.15;
constexpr qreal SheetFontPoints = 8;
constexpr int PictureScale = 2;     // PNG pixels per view pixel

// Builds the whole file in memory, then writes it through WriteFileSafely: the target is
// replaced only once every byte is on disk, and a pipe, a device or a protected file is refused.
std::optional<QString> SaveAtomically(const QString &path, const QString &what,
                                      const std::function<bool(QIODevice &)> &write)
{
    // Built before the empty-path check, but used only when writing the finished bytes fails.
    const QString cannotWrite = QStringLiteral("%1を保存できませんでした。ファイル「%2」に書き込めません。")
                                    .arg(what, QDir::toNativeSeparators(ReadablePath(path)));
    if (path.isEmpty())
        return QStringLiteral("%1を保存できませんでした。ファイル名が指定されていません。").arg(what);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failing callback is reported as content that could not be made, before the target file is
    // touched.
    if (!write(buffer))
        return QStringLiteral("%1を作れませんでした。").arg(what);
    buffer.close();
    const auto written = WriteFileSafely(PathBytes(path), bytes);
    if (!written)
        return cannotWrite + WriteFailureReason(written.error());
    return std::nullopt;
}

class PdfSheets final : public SheetDevice
{
public:
    PdfSheets(QIODevice &file, const QString &title) : m_writer(&file)
    {
        // Zero margins put sheet coordinates at the paper's own corner, so templates print at true
        // size.
        m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        m_writer.setResolution(PdfResolution);
        m_writer.setTitle(title);
        m_writer.setCreator(QStringLiteral("Altivane"));
    }
    QPaintDevice &Device() override { return m_writer; }
    bool NewPage() override { return m_writer.newPage(); }

private:
    QPdfWriter m_writer;
};

} // namespace

bool PaintSheets(SheetDevice &device, const TemplateSheets &sheets, const QFont &font)
{
    QPaintDevice &paper = device.Device();
    // At 1200 dpi dotsX is about 47.24, so a point 10 mm from the left edge lands near dot 472.
    const qreal dotsX = paper.logicalDpiX() / MillimetresPerInch;
    const qreal dotsY = paper.logicalDpiY() / MillimetresPerInch;
    const auto at = [dotsX, dotsY](PointMm p) { return QPointF(p.X * dotsX, p.Y * dotsY); };
    // Widths follow the horizontal scale; flat caps and mitre joins keep cut corners sharp and
    // lines no longer than their ends.
    const auto pen = [dotsX](qreal widthMm) { return QPen(Qt::black, widthMm * dotsX, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); };

    QPainter painter;
    for (std::size_t i = 0; i < sheets.Pages.size(); ++i) {
        // The painter begins once, for the first page, with the sheet font; later pages ask the
        // device for a new page while the same painter stays active.
        if (i == 0) {
            if (!painter.begin(&paper))
                return false;
            QFont sheetFont = font;
            sheetFont.setPointSizeF(SheetFontPoints);
            painter.setFont(sheetFont);
        } else if (!device.NewPage()) {
            return false;
        }
        const TemplatePage &page = sheets.Pages[i];
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen(CutLine));
        // Strips, then fins, as closed unfilled outlines in the cut pen.
        for (const auto *outlines : {&page.Strips, &page.Fins}) {
            for (const OutlineMm &outline : *outlines) {
                QPolygonF polygon;
                for (PointMm p : outline)
                    polygon << at(p);
                painter.drawPolygon(polygon);
            }
        }
        painter.setPen(pen(MarkLine));
        for (const SheetLine &line : page.Lines)
            painter.drawLine(at(line.From), at(line.To));
        painter.setPen(pen(DimensionLine));
        for (const SheetText &text : page.Texts)
            painter.drawText(at(text.At), QString::fromStdString(text.Text));
    }
    return painter.end();
}

std::optional<QString> SaveTemplatesPdf(const QString &path, const TemplateSheets &sheets, const QFont &font)
{
    return SaveSheetsPdf(path, sheets, font, QStringLiteral("型紙"));
}

std::optional<QString> SaveSheetsPdf(const QString &path, const TemplateSheets &sheets, const QFont &font,
                                     const QString &title)
{
    // The writer is built on the buffer inside the callback and destroyed before SaveAtomically
    // closes it.
    return SaveAtomically(path, title, [&](QIODevice &file) {
        PdfSheets pdf(file, title);
        return PaintSheets(pdf, sheets, font);
    });
}

std::optional<QString> SavePicture(const QString &path, QSize size,
                                   const std::function<void(QPainter &, const QRectF &)> &paint)
{
    const QRectF area(QPointF(0, 0), size);
    // The check ignores case, so ".SVG" also gives SVG; every other path, with any extension or
    // none, gives PNG.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        return SaveAtomically(path, QStringLiteral("画像"), [&](QIODevice &file) {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(size);
            svg.setViewBox(area);
            // Points become the same pixels as on the screen and in the PNG (QImage's 96 dpi), so
            // text keeps its size beside the drawing.
            svg.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiX());
            svg.setTitle(QStringLiteral("設計図"));
            QPainter painter;
            if (!painter.begin(&svg))
                return false;
            paint(painter, area);
            return painter.end();
        });
    }
    return SaveAtomically(path, QStringLiteral("画像"), [&](QIODevice &file) {
        // A 400×300 picture becomes an 800×600 image, and the pixel ratio of 2 lets paint still
        // draw into the 400×300 area.
        QImage image(size * PictureScale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(PictureScale);
        // A fresh QImage's pixels are uninitialized, so the white ground must come first.
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, area);
        painter.end();
        return image.save(&file, "PNG");
    });
}

} // namespace altivane
