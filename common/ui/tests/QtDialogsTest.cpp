/*
 * Shows real message boxes and checks that fitCaption() leaves them wide enough for their window
 * caption, with short and long captions and with a long message.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

using namespace kelvora;

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxIsWideEnoughForItsCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("저장 성공!") << QStringLiteral("저장 성공!") << QStringLiteral("저장되었습니다.");
        QTest::newRow("long caption") << QStringLiteral("Kelvora 편집기 - 당번정하기용") << QStringLiteral("완료");
        QTest::newRow("long text") << QStringLiteral("확인") << QString(80, QChar(0xAC00));
    }

    // The title bar shows the caption whole beside its icon and buttons, however short the
    // message is.
    void messageBoxIsWideEnoughForItsCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        QtDialogs::fitCaption(box);
        // The box is fitted before it is shown, and its width is read once the window is exposed.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The caption is measured in the bold application font with 150 pixels added: a caption
        // 200 wide needs a box of at least 350.
        QVERIFY(box.width() >= QFontMetrics(bold).horizontalAdvance(caption) + 150);
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
