#include "ui/FittedTextLabel.h"

#include "core/Cp949.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace kelvora;

namespace {

// A question of `bytes` CP949 bytes: Korean words of four syllables between spaces.
QString questionOf(int bytes)
{
    const QString word = QStringLiteral("투표문제");
    QString text;
    while (static_cast<int>(cp949::fromUtf8Lossy((text + word).toStdString()).size()) <= bytes)
        text += text.isEmpty() ? word : QLatin1Char(' ') + word.left(3);
    return text;
}

// The text as drawn, wrapped at word boundaries (or inside a word longer than a line).
QRect drawnBox(const FittedTextLabel& label)
{
    const QRect box = label.contentsRect();
    return label.fontMetrics().boundingRect(QRect(box.topLeft(), QSize(box.width(), 100000)),
                                            Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop,
                                            label.text());
}

} // namespace

class FittedTextLabelTest : public QObject {
    Q_OBJECT

private slots:
    void longTextsShrinkThenCutInsideTheirBox_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("largest");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shrinks");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short question") << QSize(402, 64) << 22 << QStringLiteral("좋아하는 과목은?") << false << false;
        QTest::newRow("45 characters") << QSize(402, 64) << 22 << questionOf(90) << true << false;
        QTest::newRow("499-byte question, voting stage") << QSize(402, 64) << 22 << questionOf(499) << true << true;
        QTest::newRow("499-byte question, reveal screen") << QSize(760, 76) << 28 << questionOf(499) << true << true;
        QTest::newRow("one long word") << QSize(300, 64) << 22 << QString(60, QChar(0xAC00)) << true << false;
        QTest::newRow("40-byte duty name") << QSize(360, 64) << 27 << questionOf(40) << false << false;
    }

    // Whatever its length, the drawn text stays inside its box: it wraps, shrinks down to
    // the readable minimum, and only then is cut with "…" and whole in the tooltip.
    void longTextsShrinkThenCutInsideTheirBox()
    {
        QFETCH(QSize, box);
        QFETCH(int, largest);
        QFETCH(QString, text);
        QFETCH(bool, shrinks);
        QFETCH(bool, cut);
        FittedTextLabel label(nullptr, 14);
        QFont font = label.font();
        font.setPixelSize(largest);
        label.setFont(font);
        label.resize(box);
        label.setFullText(text);

        QCOMPARE(label.fullText(), text);
        QCOMPARE(label.cut(), cut);
        QCOMPARE(label.shownPixelSize() < largest, shrinks);
        QVERIFY(label.shownPixelSize() >= 14);
        const QRect drawn = drawnBox(label);
        QVERIFY2(label.contentsRect().contains(drawn),
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(box.width())
                                .arg(box.height())));
        QCOMPARE(label.text().endsWith(QChar(0x2026)), cut);
        QCOMPARE(label.toolTip().isEmpty(), !cut);
        if (!cut)
            QCOMPARE(label.text().simplified(), text.simplified());
    }

    // A cut text shows whole when hovered, as the literal text, never as markup.
    void hoverShowsTheWholeTextLiterally()
    {
        const QString text = QStringLiteral("<img src=\"/dev/zero\"> ") + questionOf(480);
        FittedTextLabel label;
        label.resize(402, 64);
        label.setFullText(text);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QVERIFY(label.cut());
        QHelpEvent hover(QEvent::ToolTip, QPoint(10, 10), label.mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(&label, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), text);
    }

    // A font set from outside becomes the new largest size.
    void aNewFontIsTheNewLargestSize()
    {
        FittedTextLabel label;
        label.resize(402, 64);
        label.setFullText(QStringLiteral("짧은 질문"));
        QFont font = label.font();
        font.setPixelSize(30);
        label.setFont(font);
        QCOMPARE(label.shownPixelSize(), 30);
    }
};

QTEST_MAIN(FittedTextLabelTest)
#include "FittedTextLabelTest.moc"
