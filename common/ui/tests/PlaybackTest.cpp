/*
 * Checks music and effect playback at two levels: MediaPlayer on real audio files, and
 * RunnerSounds on top of players made by a factory. Most RunnerSounds tests pass a factory of
 * recording players that share one log, so the order of calls across several sounds can be
 * compared as one list. A music length may arrive after opening, from the event loop, and the
 * repeat timer depends on it, so many tests follow the path from prepare through startMusic to the
 * moment the length is known. Lengths start at -1 in the tests, which tells "not reported yet"
 * from a reported 0.
 */
#include "ui/MediaPlayer.h"
#include "ui/RunnerSounds.h"
#include "ui/tests/RecordingPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kelvora;

namespace {

// A decoder on a machine busy with other work may take several times the usual wait.
constexpr int BusyLoadWaitMs = 30000;

// Returns the folder that holds snd/, the prefix found in the effect lists, so a full path is this
// folder, a slash and the listed name.
QString assetFolder()
{
    return QStringLiteral(KELVORA_TEST_DATA "/../../assets");
}

} // namespace

class PlaybackTest : public QObject {
    Q_OBJECT

    QStringList log_;

    // Players from this factory append to the same log_, so its order is the order of calls across
    // music and effects together.
    SoundPlayerFactory recording(qint64 length) { return RecordingPlayer::factory(log_, length); }

private slots:
    // Qt Test calls init() before each test function and each data row, so no calls from an
    // earlier test are left in the log.
    void init() { log_.clear(); }

    void builtInMusicDecodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("bgm1.wma") << "snd/bgm1.wma";
        QTest::newRow("bgm2.wma") << "snd/bgm2.wma";
        QTest::newRow("end.mp3") << "snd/end.mp3";
        QTest::newRow("start.wav") << "snd/start.wav";
    }

    void builtInMusicDecodes()
    {
        QFETCH(QString, file);
        MediaPlayer player;
        player.setLoadWaitMs(BusyLoadWaitMs);
        QVERIFY(player.open(assetFolder() + "/" + file));
        qint64 length = -1;
        player.whenLengthKnown([&length](qint64 known) { length = known; });
        // The test waits a second longer than the player may, so a player that gives up can still
        // report 0. The next check then fails with the file's name instead of a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(length >= 0, BusyLoadWaitMs + 1000);
        QVERIFY2(length > 0, qPrintable(file));
        QCOMPARE(player.lengthMs(), length);
        // Only the two background tracks are held to 20 to 40 seconds; the other files just need a
        // length above zero.
        if (file.startsWith("snd/bgm")) {
            QVERIFY2(length >= 20000 && length <= 40000, qPrintable(QString::number(length)));
        }
    }

    // One handler at a time: opening a file and asking for its length run nothing else,
    // not even a timer that is due many times over.
    void lengthIsLearntWithoutRunningOtherHandlers()
    {
        int ticks = 0;
        QTimer busy;
        busy.setInterval(10);
        connect(&busy, &QTimer::timeout, this, [&ticks] { ++ticks; });
        busy.start();
        // Lets the timer run for a few intervals first, so it is active before the count is taken.
        QTest::qWait(30);

        MediaPlayer player;
        player.setLoadWaitMs(BusyLoadWaitMs);
        qint64 length = -1;
        const int before = ticks;
        QVERIFY(player.open(assetFolder() + "/snd/bgm1.wma"));
        // The length is asked for both before and after a handler is registered. If either call
        // spun an event loop to wait for the decoder, the busy timer would fire and the tick count
        // would differ.
        player.lengthMs();
        player.whenLengthKnown([&length](qint64 known) { length = known; });
        player.lengthMs();
        QCOMPARE(ticks, before);
        // Nothing waited for the decoder: the length comes later, from the event loop.
        QCOMPARE(length, qint64(-1));

        QTRY_VERIFY_WITH_TIMEOUT(length > 0, BusyLoadWaitMs + 1000);
        QCOMPARE(player.lengthMs(), length);
        // Known already: the handler runs at once.
        qint64 again = -1;
        player.whenLengthKnown([&again](qint64 known) { again = known; });
        QCOMPARE(again, length);
    }

    void brokenFilesStaySilent()
    {
        QTemporaryDir dir;
        const QString garbage = dir.filePath("noise.wma");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file exists but holds one byte value 4000 times, which is no audio. Opening it
        // succeeds, and the failure shows only later as a length of 0.
        file.write(QByteArray(4000, '\x5a'));
        file.close();

        MediaPlayer missing;
        QVERIFY(!missing.open(dir.filePath("absent.wma")));
        QCOMPARE(missing.lengthMs(), 0);
        qint64 missingLength = -1;
        missing.whenLengthKnown([&missingLength](qint64 known) { missingLength = known; });
        // After a failed open the length is already settled at 0, so the handler runs inside the
        // call and no event loop is needed.
        QCOMPARE(missingLength, 0);
        // There is nothing to compare here: these calls only have to return without harm on a
        // player that has no file.
        missing.play();
        missing.stop();
        missing.rewind();
        missing.close();

        MediaPlayer undecodable;
        QVERIFY(undecodable.open(garbage));
        qint64 length = -1;
        undecodable.whenLengthKnown([&length](qint64 known) { length = known; });
        QTRY_COMPARE_WITH_TIMEOUT(length, 0, MediaPlayer::LoadWaitMs + 1000);
        QCOMPARE(undecodable.lengthMs(), 0);
        undecodable.play();
        undecodable.stop();
    }

    void effectListsOfEachRunner()
    {
        // The comparison includes the order, which is also the order in which prepare opens the
        // effects. Similar names are not interchangeable: this runner lists showseat.mp3, the duty
        // draw showseat.wav.
        QCOMPARE(RunnerSounds::effectFiles(RunnerSounds::Runner::SeatChange),
                 QStringList({"snd/showseat.mp3", "snd/winopen.wav", "snd/start.wav", "snd/end.mp3",
                              "snd/autorand_ok.wav", "snd/tag_ok.wav", "snd/randall_ok.mp3"}));
        QCOMPARE(RunnerSounds::effectFiles(RunnerSounds::Runner::DutyDraw),
                 QStringList({"snd/showseat.wav", "snd/winopen.wav", "snd/start.wav", "snd/end.mp3",
                              "snd/autorand_ok.wav", "snd/randall_ok.wav"}));
        QCOMPARE(RunnerSounds::effectFiles(RunnerSounds::Runner::Vote),
                 QStringList({"snd/elect_ok.wav", "snd/winopen.wav", "snd/start.wav", "snd/show_result.wav",
                              "snd/result_bang.wav"}));
        QCOMPARE(RunnerSounds::effectFiles(RunnerSounds::Runner::NetworkedVote),
                 QStringList({"snd/elect_ok.wav", "snd/connect.wav", "snd/show_result.wav", "snd/result_bang.wav"}));
        QCOMPARE(RunnerSounds::effectFiles(RunnerSounds::Runner::GroupDraw),
                 QStringList(
                     {"snd/winopen.wav", "snd/start.wav", "snd/end.mp3", "snd/autorand_ok.wav", "snd/randall_ok.wav"}));
        // Every listed effect is shipped.
        for (auto runner :
             {RunnerSounds::Runner::SeatChange, RunnerSounds::Runner::DutyDraw, RunnerSounds::Runner::Vote,
              RunnerSounds::Runner::NetworkedVote, RunnerSounds::Runner::GroupDraw})
            for (const QString& file : RunnerSounds::effectFiles(runner))
                QVERIFY2(QFileInfo(assetFolder() + "/" + file).isFile(), qPrintable(file));
    }

    void prepareOpensMusicAndEffects()
    {
        RunnerSounds sounds(RunnerSounds::Runner::Vote, recording(1000));
        MediaChoice choice;
        choice.index = 1;
        RunnerRandom random(7);
        sounds.prepare(choice, assetFolder(), random, false);

        QCOMPARE(log_,
                 QStringList({"open bgm2.wma", "open elect_ok.wav", "open winopen.wav", "open start.wav",
                              "open show_result.wav", "open result_bang.wav"}));
        // The interval is the length plus 300 ms, here 1000 + 300. The random state stays at the
        // seed 7 because the choice names its item and nothing is drawn.
        QCOMPARE(sounds.repeatIntervalMs(), 1300);
        QCOMPARE(random.state(), 7u);
        QVERIFY(!sounds.repeating());

        log_.clear();
        // Effects are asked for by bare file name, without the snd/ folder. Stop and rewind come
        // before play so that an effect still sounding starts again from its beginning, and an
        // unknown name adds nothing to the log.
        sounds.playEffect("start.wav");
        sounds.playEffect("unknown.wav");
        QCOMPARE(log_, QStringList({"stop start.wav", "rewind start.wav", "play start.wav"}));
    }

    void musicRepeatsAfterLengthPlusMargin()
    {
        RunnerSounds sounds(RunnerSounds::Runner::DutyDraw, recording(100));
        MediaChoice choice;
        RunnerRandom random(1);
        sounds.prepare(choice, assetFolder(), random, false);
        QCOMPARE(sounds.repeatIntervalMs(), 400);

        log_.clear();
        sounds.startMusic();
        QVERIFY(sounds.repeating());
        QCOMPARE(log_, QStringList({"play bgm1.wma"}));
        // The interval is 100 + 300 = 400 ms, so after 300 ms the log still holds only the first
        // play. The repeat then adds three calls, which makes four.
        QTest::qWait(300);
        QCOMPARE(log_.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(log_.size(), 4, 1000);
        QCOMPARE(log_.mid(1), QStringList({"stop bgm1.wma", "rewind bgm1.wma", "play bgm1.wma"}));

        // Sounds switched off while running: the next tick plays nothing.
        sounds.setSoundsOff(true);
        log_.clear();
        // 500 ms is longer than the 400 ms interval, so at least one repeat falls due while sounds
        // are off.
        QTest::qWait(500);
        QVERIFY(log_.isEmpty());

        sounds.stopMusic();
        QVERIFY(!sounds.repeating());
    }

    void repeatIsArmedWhenTheLengthArrives()
    {
        RunnerSounds sounds(RunnerSounds::Runner::Vote,
                            RecordingPlayer::factory(log_, 300, RecordingPlayer::Length::Later));
        MediaChoice choice;
        RunnerRandom random(1);
        sounds.prepare(choice, assetFolder(), random, false);
        // An interval of 0 stands for a length not known yet, and starting the music in that state
        // leaves the repeat unarmed.
        QCOMPARE(sounds.repeatIntervalMs(), 0);
        sounds.startMusic();
        QVERIFY(!sounds.repeating());

        // The length comes while the music plays: the first repeat still comes 600 ms after
        // the start, not 600 ms after the length was learnt.
        QTest::qWait(350);
        log_.clear();
        // The cast holds because the factory given above makes RecordingPlayer objects. The call
        // plays the part of a decoder that reports late.
        static_cast<RecordingPlayer*>(sounds.music())->deliverLength();
        QCOMPARE(sounds.repeatIntervalMs(), 600);
        QVERIFY(sounds.repeating());
        // The repeat is due 300 + 300 = 600 ms after the start, and about 350 ms have passed, so
        // some 250 ms remain. A timer counting the full 600 ms from now would miss the 450 ms
        // limit.
        QTRY_COMPARE_WITH_TIMEOUT(log_.size(), 3, 450);
        QCOMPARE(log_, QStringList({"stop bgm1.wma", "rewind bgm1.wma", "play bgm1.wma"}));
        sounds.stopMusic();
    }

    void musicWithoutALengthNeverRepeats()
    {
        RunnerSounds sounds(RunnerSounds::Runner::Vote,
                            RecordingPlayer::factory(log_, 0, RecordingPlayer::Length::Later));
        MediaChoice choice;
        RunnerRandom random(1);
        sounds.prepare(choice, assetFolder(), random, false);
        sounds.startMusic();
        static_cast<RecordingPlayer*>(sounds.music())->deliverLength();
        // A reported length of 0 must not become 0 + 300, or a track that cannot be measured would
        // restart every 300 ms.
        QCOMPARE(sounds.repeatIntervalMs(), 0);
        QVERIFY(!sounds.repeating());
    }

    void soundsOffOpensNothingAndDrawsNothing()
    {
        RunnerSounds sounds(RunnerSounds::Runner::SeatChange, recording(1000));
        MediaChoice choice;
        choice.random = true;
        RunnerRandom random(42);
        sounds.prepare(choice, assetFolder(), random, true);
        sounds.startMusic();
        sounds.playEffect("tag_ok.wav");
        QVERIFY(log_.isEmpty());
        // Random music is asked for, but with sounds off no pick is made, so the generator's later
        // draws are the same as if prepare had not been called.
        QCOMPARE(random.state(), 42u);
        QVERIFY(!sounds.repeating());
        QCOMPARE(sounds.musicPath(), QString());
    }

    void randomMusicDrawsAndKeepsThePick()
    {
        RunnerSounds sounds(RunnerSounds::Runner::NetworkedVote, recording(1000));
        MediaChoice choice;
        choice.random = true;
        RunnerRandom random(42);
        RunnerRandom expected(42);
        // A second generator with the same seed foretells the pick. Equal states afterwards show
        // that prepare drew exactly once, and it writes the result back into the choice, so the
        // caller sees which item was taken.
        const int pick = expected.pick(2);
        sounds.prepare(choice, assetFolder(), random, false);
        QCOMPARE(choice.index, pick);
        QCOMPARE(random.state(), expected.state());
        QVERIFY(sounds.musicPath().endsWith(pick == 0 ? "snd/bgm1.wma" : "snd/bgm2.wma"));
    }

    void missingMusicLeavesTheRestWorking()
    {
        QTemporaryDir empty;
        RunnerSounds sounds(RunnerSounds::Runner::Vote, recording(1000));
        MediaChoice choice;
        choice.custom = true;
        choice.path = empty.filePath("gone.mp3").toStdString();
        RunnerRandom random(3);
        sounds.prepare(choice, assetFolder(), random, false);
        QCOMPARE(sounds.repeatIntervalMs(), 0);
        // The music is opened first, so its failed attempt heads the log. The effects are opened
        // after it all the same, and one of them still plays below.
        QCOMPARE(log_.first(), QString("open gone.mp3 (missing)"));
        sounds.startMusic();
        QVERIFY(!sounds.repeating());
        log_.clear();
        sounds.playEffect("elect_ok.wav");
        QCOMPARE(log_.last(), QString("play elect_ok.wav"));
    }

    void itemWithoutFileOpensNoMusic()
    {
        RunnerSounds sounds(RunnerSounds::Runner::Vote, recording(1000));
        MediaChoice choice;
        choice.index = 5;
        RunnerRandom random(3);
        sounds.prepare(choice, assetFolder(), random, false);
        QVERIFY(sounds.music() == nullptr);
        sounds.startMusic();
        QVERIFY(!sounds.repeating());
        // The five entries are the vote's effects. With music the log would hold six, as in
        // prepareOpensMusicAndEffects.
        QCOMPARE(log_.size(), 5);
    }

    void realPlayersLearnTheMusicLengthAfterPreparing()
    {
        int ticks = 0;
        QTimer busy;
        busy.setInterval(10);
        connect(&busy, &QTimer::timeout, this, [&ticks] { ++ticks; });
        busy.start();
        QTest::qWait(30);

        RunnerSounds sounds(RunnerSounds::Runner::Vote, MediaPlayer::factory());
        MediaChoice choice;
        RunnerRandom random(3);
        const int before = ticks;
        sounds.prepare(choice, assetFolder(), random, false);
        // Music starts before the real decoder has reported, so the repeat must be armed later
        // from the event loop. The tick count shows that neither prepare nor startMusic ran that
        // loop itself.
        sounds.startMusic();
        QCOMPARE(ticks, before);
        QTRY_VERIFY_WITH_TIMEOUT(sounds.repeatIntervalMs() > 20000, MediaPlayer::LoadWaitMs + 1000);
        QVERIFY(sounds.repeating());
        sounds.close();
    }

    void realPlayersOverMissingFilesDoNotBlock()
    {
        QTemporaryDir empty;
        RunnerSounds sounds(RunnerSounds::Runner::SeatChange, MediaPlayer::factory());
        MediaChoice choice;
        RunnerRandom random(3);
        QElapsedTimer clock;
        clock.start();
        sounds.prepare(choice, empty.path() + "/nowhere", random, false);
        sounds.startMusic();
        sounds.playEffect("tag_ok.wav");
        sounds.close();
        // One music file and seven effects make eight missing files. Waiting the full load time
        // for each would take eight times LoadWaitMs, well over the limit of three.
        QVERIFY(clock.elapsed() < 3 * MediaPlayer::LoadWaitMs);
    }
};

QTEST_MAIN(PlaybackTest)
#include "PlaybackTest.moc"
