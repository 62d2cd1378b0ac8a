/*
 * Tests the conversion between UTF-8 text and code page 932 bytes, done by ToCodePage932 and
 * FromCodePage932, each of which gives an empty result when it cannot convert. Characters the code
 * page holds must encode to exactly the listed bytes and decode back to the same text. Characters
 * it lacks must fail to encode, and malformed or unassigned byte sequences must fail to decode.
 */
#include "io/codepage932.h"

#include <QTest>

using namespace altivane;
using namespace Qt::StringLiterals;

class CodePage932Test : public QObject
{
    Q_OBJECT
private slots:
    void heldCharacters_data();
    void heldCharacters();
    void unheldCharacters_data();
    void unheldCharacters();
    void invalidBytes_data();
    void invalidBytes();
};

void CodePage932Test::heldCharacters_data()
{
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    // The ASCII backslash and tilde must stay as the same single bytes, not be mapped to other
    // characters.
    QTest::newRow("ascii-backslash-and-tilde-stay-ascii") << u"a\\~"_s << QByteArray("a\\~");
    QTest::newRow("full-width-tilde") << u"～"_s << QByteArray("\x81\x60");
    QTest::newRow("full-width-minus") << u"－"_s << QByteArray("\x81\x7C");
    QTest::newRow("circled-one") << u"①"_s << QByteArray("\x87\x40");
    // The "1" is a separate literal so that the hex escape before it ends there instead of taking
    // it in as another hex digit.
    QTest::newRow("katakana-name") << u"ロケット1"_s << QByteArray("\x83\x8D\x83\x50\x83\x62\x83\x67" "1");
    QTest::newRow("half-width-katakana") << u"ｴﾝｼﾞﾝ"_s << QByteArray("\xB4\xDD\xBC\xDE\xDD");
    QTest::newRow("kanji") << u"設計者"_s << QByteArray("\x90\xDD\x8C\x76\x8E\xD2");
    // Both characters have 0x5C, the ASCII backslash, as their trail byte, so the codec must read
    // that byte as part of the pair.
    QTest::newRow("second-byte-is-backslash") << u"ソ表"_s << QByteArray("\x83\x5C\x95\x5C");
}

void CodePage932Test::heldCharacters()
{
    QFETCH(QString, utf8);
    QFETCH(QByteArray, bytes);
    const auto encoded = ToCodePage932(utf8.toStdString());
    QVERIFY(encoded);
    QCOMPARE(QByteArray::fromStdString(*encoded), bytes);
    const auto decoded = FromCodePage932(bytes.toStdString());
    QVERIFY(decoded);
    QCOMPARE(QString::fromStdString(*decoded), utf8);
}

void CodePage932Test::unheldCharacters_data()
{
    QTest::addColumn<QString>("utf8");
    QTest::newRow("emoji") << u"ロケット😀"_s;
    // These lookalikes of the held full-width tilde and minus must be refused rather than silently
    // mapped onto them.
    QTest::newRow("wave-dash-lookalike") << u"〜"_s;
    QTest::newRow("minus-sign-lookalike") << u"−"_s;
    QTest::newRow("yen-sign") << u"¥"_s;
}

void CodePage932Test::unheldCharacters()
{
    QFETCH(QString, utf8);
    QVERIFY(!ToCodePage932(utf8.toStdString()));
}

void CodePage932Test::invalidBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A lead byte needs a trail byte after it. Ending the input, or following it with a blank,
    // makes the sequence invalid.
    QTest::newRow("lone-lead-byte-at-end") << QByteArray("ab\x81");
    QTest::newRow("lead-byte-before-blank") << QByteArray("\x81 ");
    QTest::newRow("undefined-single-byte") << QByteArray("\xA0");
    QTest::newRow("unassigned-double-byte") << QByteArray("\x85\x40");
}

void CodePage932Test::invalidBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!FromCodePage932(bytes.toStdString()));
}

QTEST_GUILESS_MAIN(CodePage932Test)
#include "codepage932_test.moc"
