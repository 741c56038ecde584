/*
 * Drives the media picker and its preview button the way a user would, with mouse clicks, and
 * checks what the controls show, which signals come out and which dialogs or player calls follow.
 * Dialog answers are queued in a ScriptedDialogs before the click that opens the dialog, and the
 * messages raised are read back from the same object. Music never sounds here: a RecordingPlayer
 * writes its calls into a string list, so tests compare the exact order of open, play, stop and
 * rewind or close. The preview button reads its choice from the group, so a test sets up the group
 * first and clicks afterwards.
 */
#include "ui/MediaChoiceGroup.h"
#include "ui/MediaPreviewButton.h"
#include "ui/PicturePreview.h"
#include "ui/ScriptedDialogs.h"
#include "ui/tests/RecordingPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvora;

// Qt Test stores table values in QVariant, so addColumn and QFETCH need these enums known as
// metatypes. The macro specialises a Qt template and must stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(MediaChoice::Kind)
Q_DECLARE_METATYPE(MediaPreviewButton::MusicEnd)

namespace {

// The macro has to expand to a string literal, because it is joined to the relative part at
// compile time.
const QString assets = QStringLiteral(KELVORA_TEST_DATA "/../../assets");

} // namespace

class MediaChoiceGroupTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheFirstItem_data()
    {
        QTest::addColumn<MediaChoice::Kind>("kind");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("music") << MediaChoice::Kind::Music << QStringList {"화려한 등장", "바다로의 즐거운 여행"};
        QTest::newRow("picture") << MediaChoice::Kind::Picture << QStringList {"풍경 1", "풍경 2"};
    }

    void startsOnTheFirstItem()
    {
        QFETCH(MediaChoice::Kind, kind);
        QFETCH(QStringList, items);
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(kind, dialogs);
        // isVisible() is true only when the parents are shown too, so without this call the
        // visibility checks below would fail for the list and prove nothing for the hidden
        // controls.
        group.show();
        QStringList shown;
        for (int i = 0; i < group.itemList()->count(); ++i)
            shown << group.itemList()->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(group.itemList()->currentIndex(), 0);
        QVERIFY(group.itemList()->isVisible());
        QVERIFY(!group.pathBox()->isVisible());
        QVERIFY(!group.browseButton()->isVisible());
        QCOMPARE(group.pathBox()->text(), QString("(열어주세요)"));
        QVERIFY(group.randomBox()->isEnabled());
        // What the controls show at the start must read back as a default-constructed MediaChoice,
        // so the two sets of defaults have to be changed together.
        QCOMPARE(group.choice(), MediaChoice());
    }

    void customCoversTheListAndDisablesRandom()
    {
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        group.show();
        QSignalSpy changed(&group, &MediaChoiceGroup::changed);
        QSignalSpy chosen(&group, &MediaChoiceGroup::fileChosen);

        QTest::mouseClick(group.customBox(), Qt::LeftButton);
        QVERIFY(group.pathBox()->isVisible());
        QVERIFY(group.browseButton()->isVisible());
        QVERIFY(!group.itemList()->isVisible());
        QVERIFY(!group.randomBox()->isEnabled());
        // Equal tops mean that the path box takes over the row of the list, so switching to custom
        // does not move the layout.
        QCOMPARE(group.pathBox()->geometry().top(), group.itemList()->geometry().top());

        QTest::mouseClick(group.customBox(), Qt::LeftButton);
        QVERIFY(group.itemList()->isVisible());
        QVERIFY(!group.pathBox()->isVisible());
        QVERIFY(group.randomBox()->isEnabled());
        // One emission for each of the two clicks. Switching custom on or off picks no file, so
        // fileChosen stays silent.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(chosen.count(), 0);
    }

    void setChoiceShowsAndEmitsNothing()
    {
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(MediaChoice::Kind::Picture, dialogs);
        group.show();
        QSignalSpy changed(&group, &MediaChoiceGroup::changed);
        // The fields run index, random, custom, path. Random and custom are both on here, a mix
        // the user cannot click together while custom disables the random box, yet the random flag
        // must survive the round trip.
        const MediaChoice custom {1, true, true, "/tmp/교실.jpg"};
        group.setChoice(custom);
        QCOMPARE(group.choice(), custom);
        QVERIFY(group.pathBox()->isVisible());
        QVERIFY(!group.randomBox()->isEnabled());
        QVERIFY(group.randomBox()->isChecked());

        // An index without an item is kept as read.
        const MediaChoice odd {5, false, false, "(열어주세요)"};
        // The list has two items, so the combo box cannot hold index 5 itself. The group has to
        // remember the number apart from the list, or reading the choice back would lose it.
        group.setChoice(odd);
        QCOMPARE(group.choice(), odd);
        QVERIFY(group.itemList()->isVisible());
        QVERIFY(group.randomBox()->isEnabled());
        QCOMPARE(changed.count(), 0);
    }

    void pickingAnItemIsAChange()
    {
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        QSignalSpy changed(&group, &MediaChoiceGroup::changed);
        QSignalSpy chosen(&group, &MediaChoiceGroup::fileChosen);
        group.itemList()->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for picks by the user, so
        // the test emits it by hand. The single change counted below covers both steps: moving the
        // index from code must not add a second one.
        emit group.itemList()->activated(1);
        QCOMPARE(group.choice().index, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chosen.count(), 0);
    }

    void browseUsesTheKindsDialog_data()
    {
        QTest::addColumn<MediaChoice::Kind>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("extension");
        QTest::newRow("music") << MediaChoice::Kind::Music
                               << "음악 파일(*.mp3, *.wav, *.wma)|*.mp3;*.wav;*.wma|모든 파일(*.*)|*.*"
                               << "mp3";
        QTest::newRow("picture") << MediaChoice::Kind::Picture
                                 << "이미지 파일(*.jpg, *.bmp)|*.jpg;*.bmp|모든 파일(*.*)|*.*"
                                 << "jpg";
    }

    void browseUsesTheKindsDialog()
    {
        QFETCH(MediaChoice::Kind, kind);
        QFETCH(QString, filter);
        QFETCH(QString, extension);
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(kind, dialogs);
        // Custom is switched on first because the browse button is shown only in that mode.
        group.setChoice({0, false, true, "(열어주세요)"});
        QSignalSpy chosen(&group, &MediaChoiceGroup::fileChosen);

        // The name ends in neither of the expected extensions and is still accepted as it is: the
        // filter and default extension are passed to the dialog, not enforced on its answer.
        dialogs.queuePath("/home/선생님/우리반.file");
        QTest::mouseClick(group.browseButton(), Qt::LeftButton);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::OpenFile);
        QCOMPARE(dialogs.shown()[0].file.filter, filter);
        QCOMPARE(dialogs.shown()[0].file.defaultExtension, extension);
        QCOMPARE(group.pathBox()->text(), QString("/home/선생님/우리반.file"));
        QCOMPARE(chosen.count(), 1);

        // Cancelled: nothing changes.
        dialogs.queueCancel();
        // The path from the first round must still be there, which shows that a cancelled dialog
        // neither clears the box nor counts as a chosen file.
        QTest::mouseClick(group.browseButton(), Qt::LeftButton);
        QCOMPARE(group.pathBox()->text(), QString("/home/선생님/우리반.file"));
        QCOMPARE(chosen.count(), 1);
    }

    void pathsTheFileCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("semicolon") << "/music/a;b.mp3";
        // U+0F00 is a Tibetan sign, which CP949 has no code for, so this path fails on its
        // characters and not on its length.
        QTest::newRow("no CP949 form") << "/music/\u00e6\u0f00.mp3";
        // The path is 1 + 1030 + 4 = 1035 characters. They are all ASCII, one byte each in CP949,
        // so only the length can be the reason for refusal.
        QTest::newRow("over 1024 bytes") << "/" + QString(1030, 'a') + ".mp3";
    }

    void pathsTheFileCannotHoldAreRefused()
    {
        QFETCH(QString, path);
        ScriptedDialogs dialogs;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        group.setMessageCaption("자리 편집하기");
        // An earlier path is needed to tell a refusal, which keeps it, from a reset to the
        // placeholder text.
        group.setChoice({0, false, true, "/music/old.mp3"});
        QSignalSpy chosen(&group, &MediaChoiceGroup::fileChosen);
        dialogs.queuePath(path);
        QTest::mouseClick(group.browseButton(), Qt::LeftButton);
        QCOMPARE(group.pathBox()->text(), QString("/music/old.mp3"));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        // The open dialog is recorded before the warning, so the warning is the last entry of
        // shown() and not the first.
        QCOMPARE(dialogs.shown().last().caption, QString("자리 편집하기"));
        QCOMPARE(dialogs.shown().last().icon, Dialogs::Icon::Warning);
    }

    void musicPreviewPlaysTheItemAndEndsAsTheEditorDoes_data()
    {
        QTest::addColumn<MediaPreviewButton::MusicEnd>("end");
        QTest::addColumn<QString>("lastCall");
        QTest::newRow("seat change editor closes") << MediaPreviewButton::MusicEnd::StopAndClose << "close bgm2.wma";
        QTest::newRow("others rewind") << MediaPreviewButton::MusicEnd::StopAndRewind << "rewind bgm2.wma";
    }

    void musicPreviewPlaysTheItemAndEndsAsTheEditorDoes()
    {
        QFETCH(MediaPreviewButton::MusicEnd, end);
        QFETCH(QString, lastCall);
        ScriptedDialogs dialogs;
        QStringList log;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        // The random flag has no part in a preview.
        group.setChoice({1, true, false, "(열어주세요)"});
        MediaPreviewButton button(group, dialogs, {assets, "당번 편집하기", end});
        // The button takes ownership of the player, which keeps writing to the log. The log is
        // declared before the button so that it is destroyed after it.
        button.setPlayer(std::make_unique<RecordingPlayer>(log, 25000));
        QCOMPARE(button.text(), QString("▷"));

        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(log, QStringList({"open bgm2.wma", "play bgm2.wma"}));
        QCOMPARE(button.text(), QString("□"));
        // The group is locked so that the choice cannot change under a running preview. The button
        // must stay enabled, as it is also the way to end the preview.
        QVERIFY(!group.isEnabled());
        QVERIFY(button.isEnabled());

        QTest::mouseClick(&button, Qt::LeftButton);
        // The first two entries are the open and play of the first click, so mid(2) leaves what
        // the second click added.
        QCOMPARE(log.mid(2), QStringList({"stop bgm2.wma", lastCall}));
        QCOMPARE(button.text(), QString("▷"));
        QVERIFY(group.isEnabled());
        QVERIFY(dialogs.messages().isEmpty());
    }

    void stopPreviewEndsARunningPreviewOnly()
    {
        ScriptedDialogs dialogs;
        QStringList log;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        MediaPreviewButton button(group, dialogs, {assets, "투표 편집하기"});
        button.setPlayer(std::make_unique<RecordingPlayer>(log, 25000));
        // No preview is running yet, so this call must not reach the player at all, not even with
        // a harmless stop.
        button.stopPreview();
        QVERIFY(log.isEmpty());

        QTest::mouseClick(&button, Qt::LeftButton);
        button.stopPreview();
        // The settings above name no ending, and the log shows the default: stop and rewind, with
        // the file left open. The untouched group stands at index 0, hence bgm1.wma.
        QCOMPARE(log, QStringList({"open bgm1.wma", "play bgm1.wma", "stop bgm1.wma", "rewind bgm1.wma"}));
        QVERIFY(!button.previewing());
        QVERIFY(group.isEnabled());
        QCOMPARE(button.text(), QString("▷"));
    }

    void musicPreviewOfACustomFile()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("우리반노래.mp3"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is enough, because the recording player decodes nothing; the path only has
        // to exist.
        file.close();
        ScriptedDialogs dialogs;
        QStringList log;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        group.setChoice({0, false, true, file.fileName().toStdString()});
        MediaPreviewButton button(group, dialogs, {assets, "투표 편집하기"});
        button.setPlayer(std::make_unique<RecordingPlayer>(log, 1000));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(log, QStringList({"open 우리반노래.mp3", "play 우리반노래.mp3"}));
    }

    void musicThatCannotPlayIsReportedBeforeAnythingChanges()
    {
        ScriptedDialogs dialogs;
        QStringList log;
        MediaChoiceGroup group(MediaChoice::Kind::Music, dialogs);
        group.setChoice({0, false, true, "/nowhere/gone.wma"});
        MediaPreviewButton button(group, dialogs,
                                  {assets, "자리 편집하기", MediaPreviewButton::MusicEnd::StopAndClose});
        button.setPlayer(std::make_unique<RecordingPlayer>(log, 1000));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.shown()[0].caption, QString("자리 편집하기"));
        QCOMPARE(dialogs.shown()[0].icon, Dialogs::Icon::Error);
        QCOMPARE(button.text(), QString("▷"));
        QVERIFY(group.isEnabled());
        // contains() compares whole entries, so an attempt to open the file may be in the log, but
        // play must not follow it.
        QVERIFY(!log.contains("play gone.wma"));
    }

    void picturePreviewShowsTheItemStretched()
    {
        ScriptedDialogs dialogs;
        QWidget window;
        // The window owns these widgets and deletes them. The dialogs object is declared before
        // the window and so outlives the widgets that refer to it.
        auto* group = new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, &window);
        auto* preview = new PicturePreview(&window);
        auto* button = new MediaPreviewButton(*group, dialogs, {assets, "자리 편집하기"}, &window);
        button->setPicturePreview(preview);
        group->setChoice({1, false, false, "(열어주세요)"});
        window.show();
        QVERIFY(!preview->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->picture()->size(), QSize(200, 150));
        QVERIFY(preview->picture()->hasScaledContents());
        // The pixmap keeps its full 1024x768 while the label stays at 200x150, so the label does
        // the scaling when it paints. Both are 4:3, and the picture is not distorted.
        QCOMPARE(preview->picture()->pixmap().size(), QSize(1024, 768));
        QVERIFY(button->previewPath().endsWith("image/default2.jpg"));
        QCOMPARE(button->text(), QString("□"));
        QVERIFY(!group->isEnabled());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!preview->isVisible());
        QCOMPARE(button->text(), QString("▷"));
        QVERIFY(group->isEnabled());
    }

    void pictureThatCannotLoadIsReportedAndUndoneByTheButton()
    {
        ScriptedDialogs dialogs;
        QWidget window;
        auto* group = new MediaChoiceGroup(MediaChoice::Kind::Picture, dialogs, &window);
        auto* preview = new PicturePreview(&window);
        auto* button = new MediaPreviewButton(*group, dialogs, {assets, "당번 편집하기"}, &window);
        button->setPicturePreview(preview);
        group->setChoice({0, false, true, "/nowhere/gone.jpg"});
        window.show();

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.shown()[0].icon, Dialogs::Icon::Error);
        QVERIFY(!preview->isVisible());
        // Unlike music, a picture that fails to load still puts the button into its previewing
        // state and locks the group. The second click is what brings both back, even though no
        // picture was ever visible.
        QCOMPARE(button->text(), QString("□"));
        QVERIFY(!group->isEnabled());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("▷"));
        QVERIFY(group->isEnabled());
    }
};

// The macro supplies main() with a QApplication, which the widgets need. The moc output is
// included because the Q_OBJECT class lives in this source file and not in a header.
QTEST_MAIN(MediaChoiceGroupTest)
#include "MediaChoiceGroupTest.moc"
