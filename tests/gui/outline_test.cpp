// The thin light border around the main window's picture area: painted by hand, its pixels held
// to those of the same border written as a style sheet, the way it was first made, over a
// background that shows every blend, at whole and fractional display scales.

#include "guitest.h"
#include "widgets/picturewidgets.h"

#include <QFrame>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

using namespace altivane;

namespace {

// A window whose background changes colour along both axes, so that a blend off by one shows.
class Ground final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, QColor(0x1d, 0x3c, 0x6e));
        gradient.setColorAt(1, QColor(0xc8, 0x6e, 0x28));
        painter.fillRect(rect(), gradient);
    }
};

QImage Picture(QWidget &window, qreal ratio)
{
    QImage picture(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    window.render(&picture);
    return picture;
}

} // namespace

class OutlineTest : public QObject
{
    Q_OBJECT

private slots:
    void looksAsTheStyleSheetDid_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<qreal>("ratio");
        // The main window's frame, and a small one at odd coordinates.
        for (const QRect place : {QRect(242, 0, 555, 521), QRect(13, 7, 37, 23)}) {
            for (qreal ratio : {1.0, 1.1, 1.25, 1.33, 1.5, 1.75, 2.0, 2.5, 3.0})
                QTest::addRow("%dx%d x%g", place.width(), place.height(), ratio) << place << ratio;
        }
    }

    void looksAsTheStyleSheetDid()
    {
        QFETCH(QRect, place);
        QFETCH(qreal, ratio);
        Ground window;
        window.resize(place.right() + 20, place.bottom() + 20);
        auto *own = new Outline(QColor(255, 255, 255, 90), &window);
        auto *sheet = new QFrame(&window);
        sheet->setObjectName(QStringLiteral("Image2"));
        sheet->setFrameShape(QFrame::Box);
        sheet->setStyleSheet(
            QStringLiteral("QFrame#Image2 { border: 1px solid rgba(255, 255, 255, 90); background: transparent; }"));
        for (QWidget *frame : {static_cast<QWidget *>(own), static_cast<QWidget *>(sheet)})
            frame->setGeometry(place);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        sheet->hide();
        const QImage ownPicture = Picture(window, ratio);
        own->hide();
        sheet->show();
        QCOMPARE(ownPicture, Picture(window, ratio));
        if (ratio == 1.0 && place.width() > 100) {
            sheet->hide();
            own->show();
            QVERIFY(testing::SaveShot(&window, QStringLiteral("outline")));
        }
    }

    void letsTheMouseThrough()
    {
        Outline outline(Qt::white);
        QVERIFY(outline.testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

ALTIVANE_TEST_MAIN(OutlineTest)
#include "outline_test.moc"
