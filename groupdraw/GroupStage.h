#pragma once

#include "groupdraw/GroupRun.h"

#include <QPixmap>
#include <QRectF>
#include <QRegion>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace kelvora {

class GroupStageDonePanel;

// The group draw stage at its design size: a top bar, the group boxes with the students'
// cards, the speaking order or the pick-one box with the picked list, and the done panel
// at the foot. The stage keeps its cards as data and paints them itself from pictures
// made once per run; a tick only moves a card and repaints where it was and where it is.
// GroupPresentation moves it.
class GroupStage : public QWidget {
    Q_OBJECT

public:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;
    // The smallest type a name shrinks to before it is cut with "…".
    static constexpr int SmallestPixelSize = 12;
    static constexpr const char* LeaderMark = "★";

    struct Card {
        QString name;
        // "3번째" in the speaking order, "3." in the picked list.
        QString prefix;
        bool leader = false;
        int group = -1;
        QRectF slot;
        // Where it stands now while it moves.
        QRectF place;
        bool shown = false;
        bool landed = false;
        // The name as painted: shrunk to `pixelSize`, cut with "…" only when even the
        // smallest type is too wide.
        QString shownName;
        int pixelSize = 0;
        QPixmap picture;
        // The picture at the screen's resolution, made when the card first moves there.
        QPixmap screenPicture;
    };
    struct Box {
        QString name;
        QRectF rect;
        bool shown = false;
        QString shownName;
        QPixmap picture;
    };

    explicit GroupStage(QWidget* parent = nullptr);

    // Stretched over the whole stage; a null picture leaves the plain background.
    void setBackground(const QPixmap& picture);
    void setTitle(const QString& title);
    void setStatus(const QString& status);

    // The groups with their members' names, each group's leader as an index into its
    // members (or -1); every box and card hidden. Cards are numbered group by group.
    void showGroups(const QStringList& names, const std::vector<QStringList>& members, const std::vector<int>& leaders);
    // The class in the drawn order, each with its number, hidden.
    void showOrder(const QStringList& names);
    // The pick-one box and the picked list with room for the whole class.
    void showPick(int classSize);
    // The picked list, in pick order, each with its turn number.
    void setPicked(const QStringList& names);
    // The name in the pick-one box; `final` when the spin stopped on it.
    void setPickName(const QString& name, bool final);
    QString pickName() const { return pickName_; }
    bool pickFinal() const { return pickFinal_; }

    void setBoxShown(int box, bool shown);
    // A card in flight, drawn over everything at `place`.
    void moveCard(int card, const QRectF& place);
    void landCard(int card);
    void hideCard(int card);
    // Where a card starts: in the middle of the stage, `scale` times its size.
    QRectF middle(int card, qreal scale) const;
    // The free area the cards are laid out in.
    static QRectF contentArea();

    const std::vector<Card>& cards() const { return cards_; }
    const std::vector<Box>& boxes() const { return boxes_; }
    // The cards of a group, in member order.
    std::vector<int> cardsOf(int group) const;

    // The done panel with the actions of the mode.
    void setDoneMode(GroupRun::Mode mode);
    // The stage as the class saw it, without the done panel: the result's picture.
    QPixmap resultPicture();

    GroupStageDonePanel* donePanel() const { return done_; }
    QPushButton* pickButton() const { return pickButton_; }
    QPushButton* quitButton() const { return quitButton_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* statusLabel() const { return status_; }
    QRectF pickBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createTopBar();
    void clearCards();
    void makeCardPicture(Card& card, int pixelSize, const QColor& edge);
    void makeBoxPicture(Box& box, int index, qreal headerHeight, int pixelSize);
    void paintPick(QPainter& painter);
    void paintFlying(QPainter& painter, Card& card);
    // A card in flight moved: only the screen changes.
    void redraw(const QRectF& rect);
    // What stands still changed there.
    void restage(const QRectF& rect);
    void refreshBase(qreal scale);

    QPixmap background_;
    QPixmap base_;
    qreal baseScale_ = 0;
    QRegion baseStale_;
    std::vector<Box> boxes_;
    std::vector<Card> cards_;
    // Cards in flight, painted last, in the order they took off.
    std::vector<int> flying_;
    bool pickView_ = false;
    QString pickName_;
    bool pickFinal_ = false;
    int classSize_ = 0;
    QLabel* title_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* quitButton_ = nullptr;
    QPushButton* pickButton_ = nullptr;
    QLabel* pickedTitle_ = nullptr;
    GroupStageDonePanel* done_ = nullptr;
};

} // namespace kelvora
