#pragma once

#include "core/VoteList.h"
#include "core/VoteRevealRules.h"
#include "core/VoteTallies.h"

#include <QFrame>
#include <QTimer>

#include <array>

class QLabel;
class QPushButton;

namespace kelvora {

class FittedTextLabel;

class RunnerSounds;
class SoundPlayer;
class VoteBarChart;

// The result screen of a class vote, shared by the vote runner and the networked vote
// host: a panel over the owner's stage that shows one vote item at a time, its question,
// "1 / N", and per answer a rank, the answer, a bar and the count, and reveals the
// tallies quickly or with suspense (the rules are VoteRevealRules).
//
// Use: create it once as a child of the stage it covers (it starts hidden); call open()
// from the owner's "투표 결과 확인하기!" with the vote list, the tallies, the bar maximum,
// the reveal mode of the owner's list, the sound players and the sounds-off option.
// "시작!" starts the reveal of the shown item, "Next ▷" (offered once a reveal has ended
// and a later item exists) moves to the next item, "확인" stops every timer, hides the
// screen and emits closed(); the owner's screen beneath stays usable and open() may be
// called again at any time, which starts afresh at item 1.
//
// Counts beyond the tables (an item count outside 1..5, an answer count outside 0..10)
// are taken as far as the tables go. The bars are drawn against the bar maximum or the
// highest tally of the item, whichever is higher.
class VoteResultScreen : public QFrame {
    Q_OBJECT

public:
    using Mode = VoteRevealRules::Mode;

    struct Content {
        VoteList votes;
        VoteTallies tallies;
        // The runner hands the number of voters, the host the number of votes received.
        int barMaximum = 0;
    };

    // The two effects of the reveal. Not owned: they must outlive the open screen (or be
    // handed in again by the next open()). A null player plays nothing.
    struct Sounds {
        SoundPlayer* showResult = nullptr;
        SoundPlayer* resultBang = nullptr;

        // "show_result.wav" and "result_bang.wav" of a runner's prepared sounds.
        static Sounds of(const RunnerSounds& sounds);
    };

    // The mode of the owner's list: index 0 "간단하게 확인하기", 1 "긴장감있게 확인하기".
    static Mode modeOfListIndex(int index) { return index == 1 ? Mode::Suspense : Mode::Quick; }

    // timing: the reveal's intervals; tests pass shorter ones.
    explicit VoteResultScreen(QWidget* stage, VoteRevealTiming timing = {});

    // Covers the whole stage and shows item 1 with fresh rows: "시작!" shown, "Next ▷"
    // hidden.
    void open(const Content& content, Mode mode, Sounds sounds, bool soundsOff);
    // The owner's sounds-off option may change while the screen is open.
    void setSoundsOff(bool soundsOff) { soundsOff_ = soundsOff; }
    void setMode(Mode mode) { mode_ = mode; }

    // 0-based item shown.
    int currentItem() const { return item_; }
    int itemCount() const;
    const VoteRevealRules& reveal() const { return rules_; }
    VoteBarChart* chart() const { return chart_; }
    // A presenter remote's next: "시작!", then "Next ▷" once offered; false while the screen
    // is closed or a reveal runs.
    bool presenterNext();

    QPushButton* startButton() const { return start_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* closeButton() const { return close_; }

public slots:
    // "시작!"
    void startReveal();
    // "Next ▷"
    void showNextItem();
    // "확인"
    void closeScreen();

signals:
    void closed();

protected:
    // Tab goes round the screen's own buttons: what it covers is out of reach while it is open.
    bool focusNextPrevChild(bool next) override;

private:
    void showItem(int item);
    void fire(VoteRevealRules::Timer timer);
    void play(VoteRevealRules::Sound sound);
    void syncTimers();
    void refreshRows();
    void offerNext();

    VoteRevealRules rules_;
    Content content_;
    Mode mode_ = Mode::Quick;
    Sounds sounds_;
    bool soundsOff_ = false;
    int item_ = 0;

    std::array<QTimer, VoteRevealRules::TimerCount> timers_;
    std::array<int, VoteRevealRules::TimerCount> timerStarts_ {};

    FittedTextLabel* question_;
    QLabel* itemLabel_;
    VoteBarChart* chart_;
    QPushButton* start_;
    QPushButton* next_;
    QPushButton* close_;
};

} // namespace kelvora
