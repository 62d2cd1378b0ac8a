// The help pages in Data/: each page has a title, every local link and picture resolves, nothing
// is fetched from elsewhere, and every sentence the program can show is on the messages page.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>

namespace {

// ALTIVANE_SOURCE is the source root; the pages are in its Data folder.
const QDir Source(QStringLiteral(ALTIVANE_SOURCE));
const QDir Pages(Source.filePath(QStringLiteral("Data")));

// A file that cannot be opened reads as empty, so later checks fail on its content and not here.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// valid is set false when any byte sequence is not well-formed UTF-8.
QString Utf8(const QString &path, bool *valid = nullptr)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(Bytes(path));
    if (valid)
        *valid = !decode.hasError();
    return text;
}

// The text a reader sees: tags dropped, entities decoded, blanks (full-width ones too) collapsed.
QString VisibleText(QString html)
{
    // Comments go first, because a comment can hold a '>' that would end a tag early; the lazy
    // match with DotMatchesEverything lets a comment span lines.
    html.remove(QRegularExpression(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // &amp; is decoded last, so "&amp;lt;" becomes "&lt;" and not "<".
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html.simplified();
}

// Values of id attributes that are preceded by whitespace; a duplicated id counts once.
QSet<QString> Ids(const QString &html)
{
    QSet<QString> ids;
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    for (const auto &match : id.globalMatch(html))
        ids.insert(match.captured(1));
    return ids;
}

// A C++ source's string literals, adjacent ones joined ("a" "b" is "ab"); comments skipped.
QStringList StringLiterals(const QString &code)
{
    QStringList literals;
    QString current;
    bool open = false; // a literal was read and may still continue with an adjacent one
    // Stores the literal read so far only if there is one, then starts afresh; any token other
    // than whitespace calls it, which stops joining.
    const auto close = [&] {
        if (open)
            literals.append(current);
        current.clear();
        open = false;
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Jumps to the newline, which the loop's ++i passes; with no newline left, the rest of the
        // code is a comment.
        if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'/') {
            i = code.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && i + 1 < code.size() && code[i + 1] == u'*') {
            // indexOf gives -1 when the comment never ends, so i becomes 0 and the scan stops;
            // otherwise i sits on the closing '/' and ++i passes it.
            i = code.indexOf(QStringLiteral("*/"), i + 2) + 1;
            if (i <= 0)
                break;
        } else if (c == u'\'' && i > 0 && code[i - 1].isDigit()) {
            continue; // a digit separator: 10'000
        } else if (c == u'\'') {
            close();
            // From the opening quote, 'x' ends two characters on and '\x' three; the loop's ++i
            // passes the closing quote, so in '"' the inner quote never opens a string.
            i += code[i + 1] == u'\\' ? 3 : 2; // '"' and '\'' are not literals
        } else if (c == u'"') {
            for (++i; i < code.size() && code[i] != u'"'; ++i) {
                if (code[i] != u'\\') {
                    current += code[i];
                    continue;
                }
                // Only \n and \t are decoded; any other escaped character is kept as it is, so \"
                // adds a quote and doesn't end the literal.
                const QChar escaped = code[++i];
                current += escaped == u'n' ? QChar(u'\n') : escaped == u't' ? QChar(u'\t') : escaped;
            }
            // Stays open across whitespace and newlines, so a following "..." is appended to
            // current.
            open = true;
        } else if (!c.isSpace()) {
            close();
        }
    }
    // Stores a literal that runs up to the end of the code.
    close();
    return literals;
}

bool IsJapanese(QChar c)
{
    // From the start of hiragana to just below U+A000.
    return c.unicode() >= 0x3040 && c.unicode() < 0xA000; // kana and CJK ideographs
}

// A sentence the program shows: Japanese text ending a sentence, asking, or declining.
bool IsSentence(const QString &literal)
{
    // The literal needs at least one Japanese character and one of these endings, so the caption
    // "ファイル(&F)" is not taken as a sentence.
    if (!std::any_of(literal.begin(), literal.end(), IsJapanese))
        return false;
    static const QRegularExpression sentence(QStringLiteral("[。？]|下さい|ください|ません|です"));
    return sentence.match(literal).hasMatch();
}

struct Sentence {
    QString Text;
    QString File;
};

// Every .cpp and .h file under src, in subfolders too, with each sentence kept with its path
// relative to the source root for the report.
QList<Sentence> ProgramSentences()
{
    QList<Sentence> sentences;
    QDirIterator files(Source.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        for (const QString &literal : StringLiterals(Utf8(path))) {
            if (IsSentence(literal))
                sentences.append({literal, Source.relativeFilePath(path)});
        }
    }
    return sentences;
}

} // namespace

class HelpPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void EveryPageHasATitleAndResolvesLocally_data();
    void EveryPageHasATitleAndResolvesLocally();
    void IndexLinksToEveryPage();
    void EverySentenceOfTheProgramIsOnTheMessagesPage();
    void SentencesAreFoundInSources();
    void PicturesAreCopiesOfTheProgramsOwn();
};

// One data row per .htm page; index.htm must be among them.
void HelpPagesTest::EveryPageHasATitleAndResolvesLocally_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = Pages.entryList({QStringLiteral("*.htm")}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.htm")));
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

void HelpPagesTest::EveryPageHasATitleAndResolvesLocally()
{
    QFETCH(QString, page);
    bool valid = false;
    const QString html = Utf8(Pages.filePath(page), &valid);
    QVERIFY2(valid, "not UTF-8");
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    const auto title = QRegularExpression(QStringLiteral("<title>([^<]+)</title>")).match(html);
    QVERIFY2(title.hasMatch() && !title.captured(1).trimmed().isEmpty(), "no title");
    QVERIFY2(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive), "pages carry no script");

    // Only href and src attributes preceded by whitespace are checked.
    static const QRegularExpression reference(QStringLiteral("\\s(?:href|src)=\"([^\"]*)\""));
    for (const auto &match : reference.globalMatch(html)) {
        const QString target = match.captured(1);
        // Rejecting "//" and ':' rules out schemes such as http: and mailto: as well as
        // protocol-relative links.
        QVERIFY2(!target.contains(QStringLiteral("//")) && !target.contains(u':'),
                 qPrintable(QStringLiteral("not a local file: ") + target));
        // "a.htm#x" gives file a.htm and anchor x; "#x" has an empty file part and points into the
        // page itself.
        const QString file = target.section(u'#', 0, 0);
        const QString anchor = target.section(u'#', 1);
        const QString path = file.isEmpty() ? Pages.filePath(page) : Pages.filePath(file);
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(QStringLiteral("missing: ") + target));
        if (!anchor.isEmpty())
            QVERIFY2(Ids(Utf8(path)).contains(anchor), qPrintable(QStringLiteral("no such anchor: ") + target));
    }
}

void HelpPagesTest::IndexLinksToEveryPage()
{
    const QString index = Utf8(Pages.filePath(QStringLiteral("index.htm")));
    for (const QString &page : Pages.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        if (page != QLatin1String("index.htm"))
            QVERIFY2(index.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
    }
}

// Placeholders (%1) stand for file names, reasons or captions: the page shows the fixed parts
// around them, in order, with a word of its own in between.
void HelpPagesTest::EverySentenceOfTheProgramIsOnTheMessagesPage()
{
    const QString page = VisibleText(Utf8(Pages.filePath(QStringLiteral("messages.htm"))));
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QStringList missing;
    for (const Sentence &sentence : ProgramSentences()) {
        qsizetype from = 0;
        // "ファイル「%1」を開けません。" splits into "ファイル「" and "」を開けません。"; each part is searched from the end
        // of the part before it, so the parts must appear in order.
        for (const QString &part : sentence.Text.split(placeholder)) {
            const QString fixed = part.simplified();
            // A placeholder at the start or end leaves an empty part, which is skipped.
            if (fixed.isEmpty())
                continue;
            const qsizetype at = page.indexOf(fixed, from);
            if (at < 0) {
                missing.append(sentence.File + QStringLiteral(": ") + sentence.Text);
                // A missing sentence is reported once, with its source file, and its remaining
                // parts are not searched.
                break;
            }
            from = at + fixed.size();
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("add these to Data/messages.htm:\n") + missing.join(u'\n')));
}

// The collector itself: comments, character literals and joined literals.
void HelpPagesTest::SentencesAreFoundInSources()
{
    // The sample holds sentences inside both kinds of comment, a '"' character literal, a literal
    // split over two lines, an escaped quote, a digit separator and a menu caption.
    const QString code = QStringLiteral(
        "// \"コメントの中の文です。\"\n"
        "char q = '\"'; show(QStringLiteral(\"ファイル「%1」を開けません。\"));\n"
        "/* \"これも文です。\" */ auto s = \"前半の文、\"\n    \"後半です。\"; auto caption = \"ファイル(&F)\";\n"
        "auto escaped = \"引用符 \\\" は書けません。\"; int n = 10'000; auto m = \"数です。\";");
    QStringList sentences;
    for (const QString &literal : StringLiterals(code)) {
        if (IsSentence(literal))
            sentences.append(literal);
    }
    // Both commented sentences and the caption are left out; the split literal arrives joined and
    // the escape arrives decoded.
    QCOMPARE(sentences, (QStringList{QStringLiteral("ファイル「%1」を開けません。"), QStringLiteral("前半の文、後半です。"),
                                     QStringLiteral("引用符 \" は書けません。"), QStringLiteral("数です。")}));
    // Guards against a collector that finds nothing at all in the real sources.
    QVERIFY(!ProgramSentences().isEmpty());
}

// The help shows the program's own pictures; a changed picture must be copied again.
void HelpPagesTest::PicturesAreCopiesOfTheProgramsOwn()
{
    const QDir assets(Source.filePath(QStringLiteral("assets")));
    const QDir pictures(Pages.filePath(QStringLiteral("pictures")));
    for (const QString &name : pictures.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        // Only pictures that also exist in assets are compared, byte for byte; any other SVG in
        // Data/pictures is not checked.
        if (assets.exists(name))
            QVERIFY2(Bytes(pictures.filePath(name)) == Bytes(assets.filePath(name)),
                     qPrintable(QStringLiteral("copy assets/%1 to Data/pictures/").arg(name)));
    }
}

QTEST_GUILESS_MAIN(HelpPagesTest)
#include "helppages_test.moc"
