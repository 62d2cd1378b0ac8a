// The program's text boxes: the thin border that turns yellow with the focus, white and black in
// every state, painted by hand. Their pixels and sizes are held to those of the same look written
// as a style sheet, the way the boxes were first made, in every state a box can show; and the
// pixels an unfocused box keeps from its last paint to those a fresh paint would give, through
// every change a box can go through.

#include "guitest.h"
#include "keptpictures.h"
#include "widgets/textwidgets.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace altivane;

namespace {

// The look as a style sheet.
class SheetBox final : public QLineEdit
{
public:
    explicit SheetBox(QWidget *parent) : QLineEdit(parent)
    {
        setStyleSheet(QStringLiteral(
            "QLineEdit { border: 1px solid #5a6b8c; padding: 0px 1px; background: white; color: black; }"
            "QLineEdit:focus { border: 1px solid #f2c94c; }"));
    }
};

// The same box painted afresh every time, never from kept pixels.
class UnkeptBox final : public NumericTextBox
{
public:
    using NumericTextBox::NumericTextBox;

protected:
    void paintEvent(QPaintEvent *event) override { QLineEdit::paintEvent(event); }
};

} // namespace

class TextBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); } // the cursor always shown, never half a blink

    void looksAsTheStyleSheetDid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("state");
        QTest::addColumn<qreal>("ratio");
        const struct {
            const char *text;
            bool numeric;
        } boxes[] = {{"", true}, {"40", true}, {"123.456", true}, {"ロケット名 改二", false}, {"", false},
                     {"とても長い名前のロケットでも枠の中に収まるように表示されます", false}};
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            for (const auto &box : boxes) {
                for (const char *state : {"plain", "focus", "selected", "disabled", "readonly", "placeholder"}) {
                    QTest::addRow("%s %s %s x%g", box.numeric ? "figure" : "text", box.text, state, ratio)
                        << QString::fromUtf8(box.text) << box.numeric << QString::fromLatin1(state) << ratio;
                }
            }
        }
    }

    void looksAsTheStyleSheetDid()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(QString, state);
        QFETCH(qreal, ratio);
        QWidget window;
        window.resize(260, 30);
        window.setFont(ProgramFont(12));
        QLineEdit *own = numeric ? new NumericTextBox(&window) : new TextBox(&window);
        QLineEdit *sheet = new SheetBox(&window);
        if (numeric) {
            sheet->setAlignment(own->alignment());
            sheet->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        for (QLineEdit *box : {own, sheet}) {
            box->resize(numeric ? 61 : 180, 22);
            box->move(box == own ? 4 : 70, 4);
            box->setText(text);
            box->setCursorPosition(0);
            if (state == QStringLiteral("disabled"))
                box->setEnabled(false);
            if (state == QStringLiteral("readonly"))
                box->setReadOnly(true);
            if (state == QStringLiteral("placeholder"))
                box->setPlaceholderText(QStringLiteral("未入力"));
        }
        QCOMPARE(own->sizeHint(), sheet->sizeHint());
        QCOMPARE(own->minimumSizeHint(), sheet->minimumSizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLineEdit *box : {own, sheet}) {
            if (state == QStringLiteral("focus") || state == QStringLiteral("selected")) {
                window.activateWindow();
                box->setFocus();
                QTRY_VERIFY(box->hasFocus());
                box->end(state == QStringLiteral("selected"));
            } else {
                box->clearFocus(); // the window gives its first box the focus
                QVERIFY(!box->hasFocus());
            }
            const QImage picture = testing::PictureAt(*box, ratio);
            if (box == own) {
                QVERIFY2(testing::PictureAt(*box, ratio) == picture, "painted again, perhaps from kept pixels");
                window.setProperty("own", picture);
                continue;
            }
            QVERIFY2(window.property("own").value<QImage>() == picture, qPrintable(QTest::currentDataTag()));
        }
        if (ratio == 1.0 && text == QStringLiteral("40")) // the two boxes side by side, one shot a state
            QVERIFY(testing::SaveShot(&window, QStringLiteral("textbox_") + state));
    }

    // A box shows its kept pixels while nothing it shows has changed; after each change below it
    // must show what a box painted afresh shows, at the scales where pixels are kept (whole ones)
    // and one where they are not. Each step is painted three times, the last from kept pixels
    // where the others could keep them. The long texts scroll, by where the last paint left them:
    // kept pixels must show the scroll a fresh paint would, now and for the next text.
    void keptPixelsFollowEveryChange_data() { testing::AddKeepingScales(); }
    void keptPixelsFollowEveryChange()
    {
        QFETCH(qreal, ratio);
        QWidget window;
        window.resize(200, 40);
        window.setFont(ProgramFont(12));
        auto *own = new NumericTextBox(&window);
        auto *fresh = new UnkeptBox(&window);
        own->move(4, 4);
        fresh->move(100, 4);
        QWidget other; // takes the activation away from the window
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        own->clearFocus(); // the window gives its first box the focus
        const auto both = [&](const std::function<void(QLineEdit &)> &change) {
            change(*own);
            change(*fresh);
        };
        testing::CompareThroughChanges(*own, *fresh, ratio, {
            {"size", [&] { both([](QLineEdit &box) { box.resize(61, 22); }); }},
            {"figure", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("12.5")); }); }},
            {"too long", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("1234567890.123456")); }); }},
            {"short again", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("7")); }); }},
            {"long, cursor at the start", [&] {
                 both([](QLineEdit &box) {
                     box.setText(QStringLiteral("98765432109876543210"));
                     box.setCursorPosition(0);
                 });
             }},
            {"cursor at the end", [&] { both([](QLineEdit &box) { box.end(false); }); }},
            {"a little too long", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("12345678")); }); }},
            {"shorter, cursor inside", [&] {
                 both([](QLineEdit &box) {
                     box.setText(QStringLiteral("123456"));
                     box.setCursorPosition(2);
                 });
             }},
            {"fits just", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("1234")); }); }},
            {"fits", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("3.5")); }); }},
            {"left", [&] { both([](QLineEdit &box) { box.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }); }},
            {"centre", [&] { both([](QLineEdit &box) { box.setAlignment(Qt::AlignCenter); }); }},
            {"colours", [&] {
                 both([](QLineEdit &box) {
                     QPalette colours = box.palette();
                     colours.setColor(QPalette::Base, QColor(0xff, 0xf4, 0xc0));
                     colours.setColor(QPalette::Text, QColor(0x80, 0, 0));
                     box.setPalette(colours);
                 });
             }},
            {"font", [&] { both([](QLineEdit &box) { box.setFont(ProgramFont(9)); }); }},
            {"wider", [&] { both([](QLineEdit &box) { box.resize(90, 24); }); }},
            {"margins", [&] { both([](QLineEdit &box) { box.setTextMargins(6, 1, 6, 1); }); }},
            {"disabled", [&] { both([](QLineEdit &box) { box.setEnabled(false); }); }},
            {"enabled", [&] { both([](QLineEdit &box) { box.setEnabled(true); }); }},
            {"read only", [&] { both([](QLineEdit &box) { box.setReadOnly(true); }); }},
            {"selection", [&] {
                 both([](QLineEdit &box) {
                     box.setReadOnly(false);
                     box.setSelection(0, 2);
                 });
             }},
            {"no selection", [&] { both([](QLineEdit &box) { box.deselect(); }); }},
            {"empty", [&] { both([](QLineEdit &box) { box.clear(); }); }},
            {"placeholder", [&] { both([](QLineEdit &box) { box.setPlaceholderText(QStringLiteral("未入力")); }); }},
            {"text again", [&] { both([](QLineEdit &box) { box.setText(QStringLiteral("42")); }); }},
            {"password", [&] { both([](QLineEdit &box) { box.setEchoMode(QLineEdit::Password); }); }},
            {"plain", [&] { both([](QLineEdit &box) { box.setEchoMode(QLineEdit::Normal); }); }},
            {"right to left", [&] { both([](QLineEdit &box) { box.setLayoutDirection(Qt::RightToLeft); }); }},
            {"inactive window", [&] {
                 other.show();
                 other.activateWindow();
                 QTest::qWait(20);
             }},
            {"active window", [&] {
                 window.activateWindow();
                 QTest::qWait(20);
                 both([](QLineEdit &box) { box.clearFocus(); }); // the window gives its first box the focus
             }},
        }, 3); // a fresh paint may scroll a long text on
        if (QTest::currentTestFailed())
            return;
        // With the focus a box always paints afresh, and afterwards keeps again.
        for (QLineEdit *box : {static_cast<QLineEdit *>(own), static_cast<QLineEdit *>(fresh)}) {
            window.activateWindow();
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->setText(QStringLiteral("5"));
            const QImage focused = testing::PictureAt(*box, ratio);
            window.setProperty(box == own ? "own" : "fresh", focused);
            box->clearFocus();
        }
        QVERIFY(window.property("own").value<QImage>() == window.property("fresh").value<QImage>());
        QVERIFY(testing::PictureAt(*own, ratio) == testing::PictureAt(*fresh, ratio));
        QVERIFY(testing::PictureAt(*own, ratio) == testing::PictureAt(*fresh, ratio));
    }
};

ALTIVANE_TEST_MAIN(TextBoxTest)
#include "textbox_test.moc"
