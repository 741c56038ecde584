/*
 * Works the settings panels the way a user does, through clicks, typing and scripted colour
 * dialogs, and compares the values they hold and the files they write. Widgets are found by
 * caption, title or object name, so the tests depend on the visible Korean texts. A typical run
 * sets the file, loads or changes values, presses "확인" and compares the file byte for byte with a
 * fixture or with the written form of the expected settings. Colour conversion is tested on its
 * own, without a panel.
 */
#include "ui/ColourValue.h"
#include "ui/RunnerSettingsPanel.h"
#include "ui/ScriptedDialogs.h"
#include "ui/SeatSettingsPanel.h"
#include "ui/tests/support/KeyboardTyping.h"

#include "core/FileIo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;

namespace {

// KELVORA_TEST_DATA is a string literal from the build, joined to the path at compile time. A file
// that cannot be opened gives empty bytes, the same as an empty file.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(KELVORA_TEST_DATA "/tests/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A button or check box by its caption, a group by its title, anything else by its name.
template <typename T> T* child(QWidget& parent, const QString& key)
{
    // The search goes through all levels of children and returns the first match, so a key has to
    // be unique among the widgets of type T in the panel.
    for (T* widget : parent.findChildren<T*>()) {
        QString text = widget->objectName();
        // It has to be "if constexpr": text() and title() do not exist on every T, and an ordinary
        // if would fail to compile for the other types.
        if constexpr (std::is_base_of_v<QAbstractButton, T>)
            text = widget->text();
        if constexpr (std::is_same_v<T, QGroupBox>)
            text = widget->title();
        if (text == key)
            return widget;
    }
    // qFatal() ends the program, so callers use the result without a null check and no return is
    // needed here.
    qFatal("no control %s", qPrintable(key));
}

// Finds a button by object name where child() would go by caption. The front label's sample needs
// this, because its caption is the very thing that changes.
QPushButton* named(QWidget& parent, const QString& name)
{
    auto* button = parent.findChild<QPushButton*>(name);
    if (!button)
        qFatal("no control %s", qPrintable(name));
    return button;
}

SeatScreenSettings fromFixture(const char* name)
{
    // The view passed to read() does not own its bytes, so they stay in a local that outlives the
    // call.
    const QByteArray bytes = fixture(name);
    return SeatScreenSettings::read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

class SettingsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsWriteTheDefaultFile()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        panel.setSettingsFile(dir.filePath("setup_seat.vtd"));
        panel.show();
        QSignalSpy accepted(&panel, &SeatSettingsPanel::accepted);
        // The button does three things checked below: it hides the panel, emits accepted() once
        // and writes the file. With nothing changed, the result must equal the default fixture
        // exactly.
        QTest::mouseClick(child<QPushButton>(panel, "확인"), Qt::LeftButton);
        QVERIFY(!panel.isVisible());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(fileBytes(dir.filePath("setup_seat.vtd")), fixture("setup_seat_default.vtd"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void runnerPanelShowsWhatItRead()
    {
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        // load() takes the values directly; no settings file is set in this test.
        panel.load(fromFixture("setup_seat_runner_options.vtd"));
        QVERIFY(child<QCheckBox>(panel, "고정석 숨기기")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "배경음/효과음 사용 안함")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "자동 초점")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "창모드로 실행")->isChecked());
        QCOMPARE(child<QComboBox>(panel, "colourDepth")->currentText(), QString("16bit"));
        QCOMPARE(child<QLineEdit>(panel, "frontLabelText")->text(), QString("교탁"));
        QCOMPARE(named(panel, "frontLabelSample")->text(), QString("교탁"));
        QVERIFY(child<QCheckBox>(panel, "고정석 숨기기")->isEnabled());
        QVERIFY(child<QGroupBox>(panel, "기본 설정")->isEnabled());
    }

    void runnerPanelWritesEveryChange()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        panel.setSettingsFile(dir.filePath("setup_seat.vtd"));
        panel.show();

        // Each answer is queued before the click that opens the dialog, so the order of the queue
        // has to follow the order of the clicks.
        dialogs.queueColor(QColor(10, 20, 30));
        QTest::mouseClick(child<QPushButton>(panel, "배경"), Qt::LeftButton);
        dialogs.queueColor(QColor(1, 2, 3));
        QTest::mouseClick(child<QPushButton>(panel, "남자"), Qt::LeftButton);
        // A cancelled dialog must leave the colour alone. The girls' colour is therefore not set
        // in the expected settings below and keeps its default.
        dialogs.queueCancel();
        QTest::mouseClick(child<QPushButton>(panel, "여자"), Qt::LeftButton);
        dialogs.queueColor(QColor(255, 255, 0));
        QTest::mouseClick(child<QPushButton>(panel, "글자 색"), Qt::LeftButton);
        // Three chosen colours and one cancel: the cancelled dialog counts as shown too.
        QCOMPARE(dialogs.shown().size(), 4);
        child<QCheckBox>(panel, "배경음/효과음 사용 안함")->click();
        child<QCheckBox>(panel, "창모드로 실행")->click();
        child<QComboBox>(panel, "resolution")->setCurrentIndex(1);
        QLineEdit* front = child<QLineEdit>(panel, "frontLabelText");
        test::clickField(front);
        // Ctrl+A selects the present label, so the typed text replaces it instead of being added
        // to it.
        test::pressKey(Qt::Key_A, QString(), Qt::ControlModifier);
        test::typeKeys(QStringLiteral("앞문"));
        QCOMPARE(named(panel, "frontLabelSample")->text(), QString("앞문"));

        QTest::mouseClick(child<QPushButton>(panel, "확인"), Qt::LeftButton);
        SeatScreenSettings expected;
        // A colour is stored as one number with red in the lowest byte, then green, then blue: 10
        // + 5120 + 1966080 = 1971210.
        expected.backgroundColour = 10 + 256 * 20 + 65536 * 30;
        expected.boySeatColour = 1 + 256 * 2 + 65536 * 3;
        expected.seatTextColour = 255 + 256 * 255;
        expected.soundsOff = true;
        expected.windowMode = true;
        expected.resolutionIndex = 1;
        expected.frontLabelText = "앞문";
        // Starting from default settings, this comparison also shows that no other value changed
        // along the way. The file is then held to the same settings.
        QCOMPARE(panel.settings(), expected);
        QCOMPARE(fileBytes(dir.filePath("setup_seat.vtd")), QByteArray::fromStdString(expected.write()));
    }

    void frontLabelTakesTwentyCharactersWithoutSemicolons()
    {
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        // The panel has to be shown: the hint's isVisible() below is true only when its parents
        // are visible as well.
        panel.show();
        QLineEdit* front = child<QLineEdit>(panel, "frontLabelText");
        front->clear();
        test::typeInto(front, QStringLiteral("칠;판"));
        // Only the semicolon is dropped; the characters on both sides of it stay.
        QCOMPARE(front->text(), QString("칠판"));
        QCOMPARE(panel.settings().frontLabelText, std::string("칠판"));
        // The limit counts characters, not bytes: the 20 that are kept take 60 bytes in UTF-8.
        // What goes beyond is refused while the earlier text stays.
        const QString twentyFive(25, QChar(u'가'));
        front->clear();
        test::typeKeys(twentyFive);
        QCOMPARE(front->text(), QString(20, QChar(u'가')));
        auto* hint = panel.findChild<QLabel*>("frontLabelHint");
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QVERIFY(!hint->text().isEmpty());
    }

    void untouchedFontKeepsItsNameAndAChosenOneIsWritten()
    {
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        panel.load(fromFixture("setup_seat_runner_options.vtd"));
        // The loaded name has to come back whether or not the machine has that font. The combo box
        // lists the fonts of the system, so its entry cannot stand in for an untouched name.
        QCOMPARE(panel.settings().fontName, std::string("굴림"));
        auto* fonts = panel.findChild<QFontComboBox*>();
        QVERIFY(fonts->count() > 1);
        // The index must differ from the current one, since setting the same index again emits no
        // change. That is why at least two fonts are required above.
        const int other = fonts->currentIndex() == 0 ? 1 : 0;
        fonts->setCurrentIndex(other);
        QCOMPARE(QString::fromStdString(panel.settings().fontName), fonts->itemText(other));
        QCOMPARE(child<QPushButton>(panel, "남자")->font().family(), fonts->itemText(other));
    }

    void editorPanelDisablesTheRunnersOptionsAndKeepsThem()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Editor, dialogs);
        panel.setSettingsFile(dir.filePath("setup_seat.vtd"));
        panel.load(fromFixture("setup_seat_runner_options.vtd"));
        panel.show();
        QVERIFY(!child<QCheckBox>(panel, "고정석 숨기기")->isEnabled());
        QVERIFY(!child<QGroupBox>(panel, "기본 설정")->isEnabled());
        QVERIFY(!child<QCheckBox>(panel, "창모드로 실행")->isEnabled());
        QVERIFY(child<QPushButton>(panel, "배경")->isEnabled());
        QVERIFY(child<QLineEdit>(panel, "frontLabelText")->isEnabled());
        // Resolution index 7 has no entry in the list and still goes back as 7.
        QCOMPARE(child<QComboBox>(panel, "resolution")->currentIndex(), -1);

        // The background is the one value changed. The saved fixture must match in full, so the
        // disabled options have to be written back as they were loaded.
        dialogs.queueColor(QColor(1, 2, 3));
        QTest::mouseClick(child<QPushButton>(panel, "배경"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(panel, "확인"), Qt::LeftButton);
        QCOMPARE(fileBytes(dir.filePath("setup_seat.vtd")), fixture("setup_seat_editor_saved.vtd"));
    }

    void notesOfTheTwoModes()
    {
        ScriptedDialogs dialogs;
        SeatSettingsPanel runner(SeatSettingsPanel::Mode::Runner, dialogs);
        SeatSettingsPanel editor(SeatSettingsPanel::Mode::Editor, dialogs);
        // Collects the texts of every label at any depth; the panels need not be shown for this.
        // The comparison is exact, including the "\r\n" between lines.
        const auto texts = [](QWidget& panel) {
            QStringList all;
            for (QLabel* label : panel.findChildren<QLabel*>())
                all << label->text();
            return all;
        };
        QVERIFY(texts(runner).contains("* 해당 설정 중 화면 설정은 자리바꾸기 편집기에도 적용됩니다."));
        QVERIFY(texts(runner).contains("Kelvora 자리바꾸기 설정"));
        QVERIFY(texts(editor).contains("* 해당 설정은 자리바꾸기 시에도 적용됩니다.\r\n"
                                       "* 편집기에서는 고정석 숨기기 기능을 제공하지 않습니다.\r\n"
                                       "* 화면 설정 이외의 다른 설정은 자리바꾸기의 설정에서 바꾸실 수 있습니다."));
    }

    void unwritableFileKeepsTheValuesQuietly()
    {
        ScriptedDialogs dialogs;
        SeatSettingsPanel panel(SeatSettingsPanel::Mode::Runner, dialogs);
        // The folder does not exist, so the file cannot be created. The panel still accepts, keeps
        // the new value in memory and asks or reports nothing through the dialogs.
        panel.setSettingsFile("/nonexistent-folder/setup_seat.vtd");
        panel.show();
        QSignalSpy accepted(&panel, &SeatSettingsPanel::accepted);
        child<QCheckBox>(panel, "자동 초점")->click();
        QTest::mouseClick(child<QPushButton>(panel, "확인"), Qt::LeftButton);
        QCOMPARE(accepted.count(), 1);
        QVERIFY(panel.settings().autoFocus);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void colourValuesRoundTrip_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");
        // 213 + 256 * 222 + 65536 * 253 = 16637653. The three parts differ, so swapped channels
        // would show.
        QTest::newRow("light blue") << 16637653 << QColor(213, 222, 253);
        QTest::newRow("green") << 1169253 << QColor(101, 215, 17);
        QTest::newRow("brown") << 22446 << QColor(174, 87, 0);
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
    }

    // Both directions are checked against fixed numbers, so two conversions with the same mistake
    // could not cancel each other out.
    void colourValuesRoundTrip()
    {
        QFETCH(int, value);
        QFETCH(QColor, colour);
        QCOMPARE(ColourValue::toColor(value), colour);
        QCOMPARE(ColourValue::fromColor(colour), value);
    }

    void runnerSettingsPanelWritesTwoCharacters_data()
    {
        QTest::addColumn<bool>("soundsOff");
        QTest::addColumn<bool>("windowMode");
        QTest::addColumn<QByteArray>("bytes");
        // The file is two characters with no separator or line end: the first is 1 when sounds are
        // off, the second when window mode is on.
        QTest::newRow("neither") << false << false << QByteArray("00");
        QTest::newRow("sounds off") << true << false << QByteArray("10");
        QTest::newRow("window mode") << false << true << QByteArray("01");
        QTest::newRow("both") << true << true << QByteArray("11");
    }

    void runnerSettingsPanelWritesTwoCharacters()
    {
        QFETCH(bool, soundsOff);
        QFETCH(bool, windowMode);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        RunnerSettingsPanel panel("Kelvora 투표하기 설정");
        panel.setSettingsFile(dir.filePath("setup_elect.vtd"));
        // Both options start switched on, so the rows below reach their state by switching off
        // what they do not want; the row "both" clicks neither box.
        panel.load({true, true});
        panel.show();
        QSignalSpy accepted(&panel, &RunnerSettingsPanel::accepted);
        auto* sounds = child<QCheckBox>(panel, "배경음/효과음 사용 안함");
        auto* window = child<QCheckBox>(panel, "창모드로 실행");
        QVERIFY(sounds->isChecked() && window->isChecked());
        if (!soundsOff)
            sounds->click();
        if (!windowMode)
            window->click();
        QTest::mouseClick(child<QPushButton>(panel, "확인"), Qt::LeftButton);
        QVERIFY(!panel.isVisible());
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(fileBytes(dir.filePath("setup_elect.vtd")), bytes);
        QCOMPARE(panel.settings(), (RunnerSettings {soundsOff, windowMode}));
        // findChild() returns the first label it meets, which has to be the heading given to the
        // constructor.
        QVERIFY(panel.findChild<QLabel*>()->text() == "Kelvora 투표하기 설정");
    }
};

QTEST_MAIN(SettingsPanelTest)
#include "SettingsPanelTest.moc"
