#include "windows/designpicture.h"

#include "widgets/textwidgets.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace altivane {

// Widths and elided texts of the captions, kept from one paint to the next: a typed figure changes
// a caption or two, and measuring shapes the whole text again.
class TextMeasures
{
public:
    qreal Width(const QFont &font, const QString &text)
    {
        return Kept(m_widths, font.key() + Separator + text, [&] { return QFontMetricsF(font).horizontalAdvance(text); });
    }
    QString Elided(const QFont &font, const QString &text, qreal width)
    {
        return Kept(m_elided, font.key() + Separator + QString::number(width) + Separator + text,
                    [&] { return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width); });
    }

private:
    static constexpr QChar Separator = u'\x1f';
    static constexpr qsizetype Most = 256; // texts kept; typing makes new ones all the time

    template <typename Value, typename Measure>
    static Value Kept(QHash<QString, Value> &kept, const QString &key, Measure measure)
    {
        if (const auto found = kept.constFind(key); found != kept.constEnd())
            return *found;
        if (kept.size() >= Most)
            kept.clear();
        return *kept.insert(key, measure());
    }

    QHash<QString, qreal> m_widths;
    QHash<QString, QString> m_elided;
};

namespace {

constexpr qreal MarkerRadius = 8;       // [px]
constexpr qreal SideMargin = 24;        // [px] left of the nose tip
constexpr qreal RightMargin = 96;       // [px] room for the diameter's caption
constexpr qreal TopMargin = 56;         // [px] scale bar, marker captions, stability
constexpr qreal BottomMargin = 52;      // [px] centre-of-pressure caption and the length dimension
constexpr double ScaleBarSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
constexpr qreal ScaleBarLongest = 120;  // [px]
constexpr qreal ScaleBarTop = 18;       // [px] below the top of the area
constexpr qreal ScaleBarTick = 6;       // [px] the end ticks, down from the bar
constexpr QPointF ScaleBarCaption(6, 5); // [px] the caption's baseline from the bar's right end
constexpr qreal SmallestFrame = 10;     // [px] the drawing keeps at least this much either way
constexpr qreal AxisOverhang = 8;       // [px] the centre line beyond the nose tip and the tail
constexpr qreal LengthLineBelow = 34;   // [px] the length dimension under the lowest outline
constexpr qreal LengthTick = 5;         // [px] half an end tick of the length dimension
constexpr qreal CaptionLift = 3;        // [px] a dimension's caption above its line
constexpr qreal DiameterLineRight = 14; // [px] the diameter dimension right of the tail
constexpr qreal DiameterTick = 4;       // [px] half an end tick of the diameter dimension
constexpr QPointF DiameterCaption(6, 4); // [px] its caption's baseline from the line at the axis
constexpr qreal CgCaptionAbove = 10;    // [px] the centre of gravity's caption above the outline
constexpr qreal CpCaptionBelow = 16;    // [px] the centre of pressure's caption below the outline
constexpr qreal CpDotRadius = 2.5;      // [px]
constexpr qreal StabilityBarAbove = 26; // [px] the bar from centre of gravity to centre of pressure
constexpr qreal StabilityTick = 4;      // [px] half an end tick of that bar
constexpr qreal StabilityCaptionLift = 6; // [px]
constexpr qreal FinCaptionGap = 4;      // [px] the fin count's caption from a fin's tip
constexpr qreal TextInset = 10;         // [px] the lines under the drawing, from either side
constexpr qreal TextBlockPadding = 8;   // [px] above and below those lines together
constexpr QSize SmallestPicture(320, 200); // [px]

const QColor Outline(0x24, 0x32, 0x4a);
const QColor PartFill(0xd9, 0xe4, 0xf2);
const QColor FinFill(0xb8, 0xcc, 0xe6);
const QColor LugFill(0x8f, 0xa8, 0xc8);
const QColor Dimension(0x55, 0x5f, 0x6e);
const QColor PressureRed(0xd0, 0x1f, 0x1f);
const QColor MissingText(0x9a, 0x1b, 0x1b);
const QColor NoteText(0xb0, 0x5a, 0x00);

QColor BandColour(StabilityBand band)
{
    switch (band) {
    case StabilityBand::Negative: return {0xc0, 0x1f, 0x1f};
    case StabilityBand::Overlapping: return {0xc7, 0x7c, 0x02};
    case StabilityBand::Ideal: return {0x1e, 0x84, 0x49};
    case StabilityBand::NoseHeavy: return {0x1f, 0x5f, 0xa8};
    }
    return Qt::black;
}

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

QString Mm(double value)
{
    return QLocale::c().toString(value, 'f', 1) + QStringLiteral(" mm");
}

// Millimetres of the side view to pixels of the area: the view fitted and centred, Y up.
class Frame
{
public:
    Frame() = default;
    Frame(const DesignDrawing &drawing, const QRectF &area)
    {
        double xMax = std::max(drawing.Length, 1.0);
        double yMin = -1, yMax = 1;
        const auto take = [&](const OutlineMm &outline) {
            for (PointMm p : outline) {
                xMax = std::max(xMax, p.X);
                yMin = std::min(yMin, p.Y);
                yMax = std::max(yMax, p.Y);
            }
        };
        for (const auto *part : {&drawing.Nose, &drawing.Body, &drawing.Lug}) {
            if (*part)
                take(**part);
        }
        for (const OutlineMm &fin : drawing.Fins)
            take(fin);
        for (const AxisMarker *marker : {&drawing.Cg, &drawing.Cp}) {
            if (marker->Position)
                xMax = std::max(xMax, *marker->Position);
        }
        // Markers may lie ahead of the nose tip for odd input.
        m_xMin = 0;
        for (const AxisMarker *marker : {&drawing.Cg, &drawing.Cp}) {
            if (marker->Position)
                m_xMin = std::min(m_xMin, *marker->Position);
        }
        const QRectF inner = area.adjusted(SideMargin, TopMargin, -RightMargin, -BottomMargin);
        const qreal width = std::max<qreal>(inner.width(), SmallestFrame);
        const qreal height = std::max<qreal>(inner.height(), SmallestFrame);
        m_scale = std::min(width / (xMax - m_xMin), height / (yMax - yMin));
        m_left = inner.left();
        m_axis = inner.top() + (height - (yMax - yMin) * m_scale) / 2 + yMax * m_scale;
        m_bottom = m_axis - yMin * m_scale;
        m_top = m_axis - yMax * m_scale;
    }
    QPointF At(PointMm p) const { return {m_left + (p.X - m_xMin) * m_scale, m_axis - p.Y * m_scale}; }
    QPolygonF Polygon(const OutlineMm &outline) const
    {
        QPolygonF polygon;
        for (PointMm p : outline)
            polygon << At(p);
        return polygon;
    }
    qreal Scale() const { return m_scale; } // pixels per millimetre
    qreal Axis() const { return m_axis; }
    qreal Top() const { return m_top; }
    qreal Bottom() const { return m_bottom; }
    qreal X(double mm) const { return At({mm, 0}).x(); }
    bool operator==(const Frame &) const = default;

private:
    double m_xMin = 0;
    qreal m_scale = 1, m_left = 0, m_axis = 0, m_top = 0, m_bottom = 0;
};

// The captions drawn so far, so that a later one can step aside from them. Each caption's text is
// measured once.
class Captions
{
public:
    Captions(QPainter &painter, TextMeasures &measures, QList<QRectF> taken = {})
        : m_painter(painter), m_measures(measures), m_taken(std::move(taken))
    {
    }
    TextMeasures &Measures() { return m_measures; }
    const QList<QRectF> &Taken() const { return m_taken; }

    // Draws text with its baseline's left end at baseline.
    void Draw(QPointF baseline, const QString &text) { Draw(baseline, text, Width(text)); }
    void DrawCentred(QPointF baseCentre, const QString &text)
    {
        const qreal width = Width(text);
        Draw(QPointF(baseCentre.x() - width / 2, baseCentre.y()), text, width);
    }
    // Draws text at the first of the places that overlaps no caption drawn before; when every one
    // does, at the first moved right past what it overlaps.
    void DrawClear(const QList<QPointF> &places, const QString &text)
    {
        const qreal width = Width(text);
        for (QPointF place : places) {
            if (Free(Extent(place, width))) {
                Draw(place, text, width);
                return;
            }
        }
        QPointF place = places.front();
        for (QRectF extent = Extent(place, width); !Free(extent); extent = Extent(place, width)) {
            for (const QRectF &taken : std::as_const(m_taken)) {
                if (taken.intersects(Padded(extent)))
                    place.setX(std::max(place.x(), taken.right() + Gap));
            }
        }
        Draw(place, text, width);
    }

private:
    static constexpr qreal Gap = 4; // [px] kept between two captions

    qreal Width(const QString &text) const { return m_measures.Width(m_painter.font(), text); }
    void Draw(QPointF baseline, const QString &text, qreal width)
    {
        m_taken << Extent(baseline, width);
        DrawTextRun(m_painter, baseline, text);
    }
    QRectF Extent(QPointF baseline, qreal width) const
    {
        const QFontMetricsF metrics(m_painter.font());
        return {baseline.x(), baseline.y() - metrics.ascent(), width, metrics.height()};
    }
    static QRectF Padded(const QRectF &extent) { return extent.adjusted(-Gap / 2, -Gap / 2, Gap / 2, Gap / 2); }
    bool Free(const QRectF &extent) const
    {
        return std::none_of(m_taken.begin(), m_taken.end(), [&](const QRectF &taken) { return taken.intersects(Padded(extent)); });
    }

    QPainter &m_painter;
    TextMeasures &m_measures;
    QList<QRectF> m_taken;
};

void Parts(QPainter &painter, const DesignDrawing &drawing, const Frame &frame)
{
    painter.setPen(QPen(Outline, 1.2));
    painter.setBrush(FinFill);
    for (const OutlineMm &fin : drawing.Fins)
        painter.drawPolygon(frame.Polygon(fin));
    painter.setBrush(PartFill);
    if (drawing.Body)
        painter.drawPolygon(frame.Polygon(*drawing.Body));
    if (drawing.Nose)
        painter.drawPolygon(frame.Polygon(*drawing.Nose));
    painter.setBrush(LugFill);
    if (drawing.Lug)
        painter.drawPolygon(frame.Polygon(*drawing.Lug));
    painter.setPen(QPen(Dimension, 0.8, Qt::DashDotLine));
    painter.drawLine(QPointF(frame.X(0) - AxisOverhang, frame.Axis()),
                     QPointF(frame.X(drawing.Length) + AxisOverhang, frame.Axis()));
}

void Dimensions(QPainter &painter, Captions &captions, const DesignDrawing &drawing, const Frame &frame, const QRectF &area)
{
    painter.setPen(QPen(Dimension, 1));
    if (drawing.Length > 0) {
        const qreal y = frame.Bottom() + LengthLineBelow;
        const qreal left = frame.X(0), right = frame.X(drawing.Length);
        painter.drawLine(QPointF(left, y), QPointF(right, y));
        painter.drawLine(QPointF(left, y - LengthTick), QPointF(left, y + LengthTick));
        painter.drawLine(QPointF(right, y - LengthTick), QPointF(right, y + LengthTick));
        captions.DrawCentred(QPointF((left + right) / 2, y - CaptionLift), QStringLiteral("全長 ") + Mm(drawing.Length));
    }
    if (drawing.BodyDiameter && drawing.Body) {
        const qreal x = frame.X(drawing.Length) + DiameterLineRight;
        const qreal top = frame.At({0, *drawing.BodyDiameter / 2}).y();
        const qreal bottom = frame.At({0, -*drawing.BodyDiameter / 2}).y();
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        painter.drawLine(QPointF(x - DiameterTick, top), QPointF(x + DiameterTick, top));
        painter.drawLine(QPointF(x - DiameterTick, bottom), QPointF(x + DiameterTick, bottom));
        captions.Draw(QPointF(x, frame.Axis()) + DiameterCaption, QStringLiteral("db ") + Mm(*drawing.BodyDiameter));
    }
    // The longest round length that fits the bar.
    double step = ScaleBarSteps[0];
    for (double candidate : ScaleBarSteps) {
        if (candidate * frame.Scale() <= ScaleBarLongest)
            step = candidate;
    }
    const QPointF start = area.topLeft() + QPointF(SideMargin, ScaleBarTop);
    const QPointF end = start + QPointF(step * frame.Scale(), 0);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(start, end);
    painter.drawLine(start, start + QPointF(0, ScaleBarTick));
    painter.drawLine(end, end + QPointF(0, ScaleBarTick));
    captions.Draw(end + ScaleBarCaption, QStringLiteral("%1 mm").arg(step));
}

void Markers(QPainter &painter, Captions &captions, const DesignDrawing &drawing, const Frame &frame)
{
    const qreal axis = frame.Axis();
    if (drawing.Cg.Position) {
        const QPointF centre(frame.X(*drawing.Cg.Position), axis);
        const QRectF circle(centre - QPointF(MarkerRadius, MarkerRadius), QSizeF(2 * MarkerRadius, 2 * MarkerRadius));
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        painter.setBrush(Qt::black);
        painter.drawPie(circle, 0, 90 * 16);       // upper right quarter
        painter.drawPie(circle, 180 * 16, 90 * 16); // lower left quarter
        painter.setPen(Qt::black);
        captions.DrawCentred(QPointF(centre.x(), frame.Top() - CgCaptionAbove), Text(drawing.Cg.Caption));
    }
    if (drawing.Cp.Position) {
        const QPointF centre(frame.X(*drawing.Cp.Position), axis);
        painter.setPen(QPen(PressureRed, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, MarkerRadius, MarkerRadius);
        painter.setBrush(PressureRed);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centre, CpDotRadius, CpDotRadius);
        painter.setPen(PressureRed);
        captions.DrawCentred(QPointF(centre.x(), frame.Bottom() + CpCaptionBelow), Text(drawing.Cp.Caption));
    }
    if (drawing.Stability && drawing.Cg.Position && drawing.Cp.Position) {
        const QColor colour = BandColour(drawing.Stability->Band);
        const qreal cg = frame.X(*drawing.Cg.Position), cp = frame.X(*drawing.Cp.Position);
        const qreal y = frame.Top() - StabilityBarAbove;
        painter.setPen(QPen(colour, 2));
        painter.drawLine(QPointF(cg, y), QPointF(cp, y));
        painter.drawLine(QPointF(cg, y - StabilityTick), QPointF(cg, y + StabilityTick));
        painter.drawLine(QPointF(cp, y - StabilityTick), QPointF(cp, y + StabilityTick));
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        captions.DrawCentred(QPointF((cg + cp) / 2, y - StabilityCaptionLift), Text(drawing.Stability->Caption));
        painter.restore();
    }
}

// The fin count beside the upper fin's tip, or beside the lower one's, wherever no marker's caption is.
void FinCaption(QPainter &painter, Captions &captions, const DesignDrawing &drawing, const Frame &frame)
{
    if (drawing.Fins.empty() || !drawing.FinCount)
        return;
    painter.setPen(Outline);
    QList<QPointF> places{frame.At(drawing.Fins.front()[3]) + QPointF(FinCaptionGap, -FinCaptionGap)};
    if (drawing.Fins.size() > 1) {
        const QPointF lowerTip = frame.At(drawing.Fins[1][3]);
        places << lowerTip + QPointF(FinCaptionGap, QFontMetricsF(painter.font()).ascent() + FinCaptionGap);
    }
    captions.DrawClear(places, QStringLiteral("フィン %1 枚").arg(*drawing.FinCount));
}

// Nothing to draw yet: one quiet line in the middle instead of an empty frame.
bool NothingToDraw(const DesignDrawing &drawing)
{
    return !drawing.Nose && !drawing.Body && !drawing.Lug && drawing.Fins.empty() && !drawing.Cg.Position
        && !drawing.Cp.Position;
}

// The advice, the missing field and the notes under the drawing, one line each; returns their height.
// Paints them with paint's measures, or without (null) measures their height alone.
qreal TextLines(QPainter &painter, const DesignDrawing &drawing, const QRectF &area, TextMeasures *paint)
{
    std::vector<std::pair<QString, QColor>> lines;
    if (drawing.Stability)
        lines.emplace_back(Text(drawing.Stability->Advice), BandColour(drawing.Stability->Band));
    if (!drawing.Missing.empty())
        lines.emplace_back(QStringLiteral("▲ ") + Text(drawing.Missing), MissingText);
    for (const std::string &note : drawing.Notes)
        lines.emplace_back(QStringLiteral("注意：") + Text(note), NoteText);
    const QFontMetricsF metrics(painter.font());
    const qreal height = metrics.lineSpacing() * qreal(lines.size()) + (lines.empty() ? 0 : TextBlockPadding);
    if (paint) {
        qreal y = area.bottom() - height + TextBlockPadding / 2 + metrics.ascent();
        for (const auto &[text, colour] : lines) {
            painter.setPen(colour);
            DrawTextRun(painter, QPointF(area.left() + TextInset, y),
                        paint->Elided(painter.font(), text, area.width() - 2 * TextInset));
            y += metrics.lineSpacing();
        }
    }
    return height;
}

void Prepare(QPainter &painter, const QFont &font)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
}

void PaintNothing(QPainter &painter, const QRectF &area)
{
    const QString hint = QStringLiteral("ノーズコーンとボディーチューブの寸法を入力すると、ここにロケットの側面図が表示されます。");
    painter.setPen(Dimension);
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.elidedText(hint, Qt::ElideRight, area.width() - 2 * TextInset);
    DrawTextRun(painter, QPointF(area.center().x() - metrics.horizontalAdvance(shown) / 2, area.center().y()), shown);
}

Frame FrameOf(QPainter &painter, const DesignDrawing &drawing, const QRectF &area)
{
    return Frame(drawing, area.adjusted(0, 0, 0, -TextLines(painter, drawing, area, nullptr)));
}

// The ground of the picture: the white area, the parts and the dimensions. It depends on the
// shape alone, not on the masses or the motor.
void PaintGround(QPainter &painter, Captions &captions, const DesignDrawing &drawing, const Frame &frame, const QRectF &area)
{
    painter.fillRect(area, Qt::white);
    Parts(painter, drawing, frame);
    Dimensions(painter, captions, drawing, frame, area);
}

// What follows the masses and the motor, over the ground.
void PaintMarkers(QPainter &painter, Captions &captions, const DesignDrawing &drawing, const Frame &frame, const QRectF &area)
{
    Markers(painter, captions, drawing, frame);
    FinCaption(painter, captions, drawing, frame);
    TextLines(painter, drawing, area, &captions.Measures());
}

} // namespace

void PaintDesign(QPainter &painter, const DesignDrawing &drawing, const QRectF &area, const QFont &font)
{
    painter.save();
    Prepare(painter, font);
    if (NothingToDraw(drawing)) {
        painter.fillRect(area, Qt::white);
        PaintNothing(painter, area);
        painter.restore();
        return;
    }
    const Frame frame = FrameOf(painter, drawing, area);
    TextMeasures measures;
    Captions captions(painter, measures);
    PaintGround(painter, captions, drawing, frame, area);
    PaintMarkers(painter, captions, drawing, frame, area);
    painter.restore();
}

// What the ground depends on: while the masses change alone (a figure typed), it stays the same.
struct DesignPicture::GroundKey {
    QSize Size;
    qreal PixelRatio = 1;
    QString Font;
    Frame Place;
    std::optional<OutlineMm> Nose, Body, Lug;
    std::vector<OutlineMm> Fins;
    double Length = 0;
    std::optional<double> BodyDiameter;
    bool operator==(const GroundKey &) const = default;
};

// The ground of the drawing is kept as an image of the widget's pixels and painted again only
// when the shape, the size or the display changes; the markers and texts are painted over it
// each time, so the pixels are those of PaintDesign.
void DesignPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = rect();
    if (NothingToDraw(m_drawing)) {
        painter.fillRect(rect(), palette().window()); // as the window's background would be
        Prepare(painter, font());
        painter.fillRect(area, Qt::white);
        PaintNothing(painter, area);
        return;
    }
    Prepare(painter, font());
    const Frame frame = FrameOf(painter, m_drawing, area);
    // The pixels of what is painted on: the screen's, or those of a picture the window is rendered into.
    GroundKey key{size(), painter.paintEngine()->paintDevice()->devicePixelRatioF(), font().key(), frame, m_drawing.Nose, m_drawing.Body, m_drawing.Lug,
                  m_drawing.Fins, m_drawing.Length, m_drawing.BodyDiameter};
    if (!m_groundKey || !(*m_groundKey == key)) {
        m_ground = QImage(size() * key.PixelRatio, QImage::Format_RGB32); // opaque: painted over by a plain copy
        m_ground.setDevicePixelRatio(key.PixelRatio);
        m_ground.fill(palette().window().color()); // what a scale that splits a pixel blends the edge with
        QPainter ground(&m_ground);
        Prepare(ground, font());
        Captions captions(ground, *m_measures);
        PaintGround(ground, captions, m_drawing, frame, area);
        m_groundCaptions = captions.Taken();
        m_groundKey = std::make_unique<GroundKey>(std::move(key));
    }
    painter.drawImage(QPointF(0, 0), m_ground);
    Captions captions(painter, *m_measures, m_groundCaptions);
    PaintMarkers(painter, captions, m_drawing, frame, area);
}

DesignPicture::~DesignPicture() = default;

DesignPicture::DesignPicture(QWidget *parent) : QWidget(parent), m_measures(std::make_unique<TextMeasures>())
{
    setMinimumSize(SmallestPicture);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Every paint covers the whole picture, so the window's background is not painted under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignPicture::SetDrawing(DesignDrawing drawing)
{
    m_drawing = std::move(drawing);
    setAccessibleDescription(QString::fromStdString(m_drawing.Missing));
    update();
}


} // namespace altivane
