/*
 * Paints the stage in two layers: base_, a cached picture of everything at rest, and the flying
 * cards drawn over it on each paint. The show methods lay out the cards and render their pictures
 * once; afterwards moveCard(), landCard() and hideCard() change a card's state and mark what must
 * be repainted. restage() is for changes to what rests and redraw() for changes above it.
 * paintEvent() first brings base_ up to date through refreshBase(), then adds the pick box and the
 * flying cards.
 */
#include "groupdraw/GroupStage.h"

#include "groupdraw/GroupStageDonePanel.h"
#include "groupdraw/GroupStageLayout.h"

#include "ui/FittedTextLabel.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvora {
namespace {

constexpr int Margin = 16;
constexpr int TopBarHeight = 48;
constexpr int DoneTop = 648;
constexpr int DoneHeight = 64;
// Card and box pictures are made at twice the design size: the stage is scaled up on a
// large screen and the pictures stay sharp.
constexpr qreal PictureScale = 2.0;
const QRectF PickArea(Margin, 64, 690, 576);
const QRectF PickedArea(724, 104, 540, 536);

const QColor PlainBackground(213, 222, 253);
const QColor CardText(25, 25, 40);
const QColor LeaderFill(255, 243, 196);
const QColor LeaderEdge(214, 160, 20);
const QColor NumberColour(200, 40, 40);

// One colour per group, light enough for dark names on it.
QColor groupColour(int index)
{
    static const std::array<QColor, 15> colours {QColor(255, 179, 186), QColor(255, 223, 186), QColor(255, 255, 186),
                                                 QColor(186, 255, 201), QColor(186, 225, 255), QColor(218, 193, 255),
                                                 QColor(255, 204, 229), QColor(204, 238, 204), QColor(255, 214, 165),
                                                 QColor(178, 235, 242), QColor(230, 230, 180), QColor(210, 210, 255),
                                                 QColor(245, 200, 180), QColor(200, 245, 220), QColor(230, 200, 240)};
    // A negative index takes the first colour, and the colours repeat after 15 groups: index 15
    // gets the colour of index 0.
    return colours[static_cast<std::size_t>(std::max(index, 0)) % colours.size()];
}

QFont pixelFont(const QFont& base, int pixels, bool bold)
{
    QFont font = base;
    // Qt rejects a pixel size of zero or less, so 1 is the floor.
    font.setPixelSize(std::max(pixels, 1));
    font.setBold(bold);
    return font;
}

QPixmap blankPicture(const QSizeF& size)
{
    // A 100 by 30 card gets 200 by 60 pixels, and the device pixel ratio lets the painting code
    // keep using design units. The 1 by 1 minimum avoids a null pixmap, which cannot be painted
    // on.
    QPixmap picture((size * PictureScale).toSize().expandedTo(QSize(1, 1)));
    picture.setDevicePixelRatio(PictureScale);
    // A new pixmap's content is undefined, and the area outside the rounded corners has to let the
    // background through.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

GroupStage::GroupStage(QWidget* parent) : QWidget(parent)
{
    setFixedSize(Width, Height);
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the widget before a paint, so paintEvent() must cover every exposed pixel;
    // base_ does that because it spans the whole stage.
    setAttribute(Qt::WA_OpaquePaintEvent);
    createTopBar();

    pickButton_ = new QPushButton(QStringLiteral("뽑기"), this);
    pickButton_->setObjectName(QStringLiteral("pickButton"));
    pickButton_->setFont(pixelFont(font(), 36, true));
    // Without focus on click, the button leaves the keyboard focus where it was. The quit button
    // does the same.
    pickButton_->setFocusPolicy(Qt::NoFocus);
    pickButton_->setGeometry(QRect(QPoint(int(PickArea.center().x()) - 150, 440), QSize(300, 90)));
    pickButton_->hide();
    pickedTitle_ = new QLabel(QStringLiteral("뽑힌 학생"), this);
    pickedTitle_->setTextFormat(Qt::PlainText);
    pickedTitle_->setFont(pixelFont(font(), 24, true));
    pickedTitle_->setGeometry(QRect(int(PickedArea.left()), 64, int(PickedArea.width()), 36));
    pickedTitle_->hide();

    done_ = new GroupStageDonePanel(this);
    done_->setGeometry(Margin, DoneTop, Width - 2 * Margin, DoneHeight);
    done_->hide();
}

void GroupStage::createTopBar()
{
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("stageTitle"));
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(pixelFont(font(), 30, true));
    title_->setGeometry(Margin, 8, 860, TopBarHeight);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("stageStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setFont(pixelFont(font(), 22, true));
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_->setGeometry(890, 8, 270, TopBarHeight);
    quitButton_ = new QPushButton(QStringLiteral("종료"), this);
    quitButton_->setObjectName(QStringLiteral("quitButton"));
    quitButton_->setFont(pixelFont(font(), 18, false));
    quitButton_->setFocusPolicy(Qt::NoFocus);
    quitButton_->setGeometry(Width - Margin - 88, 12, 88, 40);
}

QRectF GroupStage::contentArea()
{
    // Runs from y 64 to 640: the height is 648 - 8 - 16 - 48 = 576, which leaves 8 above the done
    // panel.
    return QRectF(Margin, Margin + TopBarHeight, Width - 2 * Margin, DoneTop - 8 - Margin - TopBarHeight);
}

QRectF GroupStage::pickBox() const
{
    return QRectF(PickArea.left() + 24, 150, PickArea.width() - 48, 250);
}

void GroupStage::setBackground(const QPixmap& picture)
{
    // Scaled once here, so a paint only copies.
    background_ = picture.isNull() ? QPixmap()
                                   : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    restage(rect());
}

void GroupStage::setTitle(const QString& title)
{
    title_->setText(title);
}

void GroupStage::setStatus(const QString& status)
{
    status_->setText(status);
}

void GroupStage::clearCards()
{
    // flying_ holds indexes into cards_, so the two must be emptied together. The whole stage is
    // restaged because any box or card may have been visible.
    boxes_.clear();
    cards_.clear();
    flying_.clear();
    pickView_ = false;
    pickName_.clear();
    pickFinal_ = false;
    pickButton_->hide();
    pickedTitle_->hide();
    restage(rect());
}

void GroupStage::showGroups(const QStringList& names, const std::vector<QStringList>& members,
                            const std::vector<int>& leaders)
{
    clearCards();
    std::vector<int> counts;
    for (const QStringList& group : members)
        counts.push_back(static_cast<int>(group.size()));
    const auto layout = GroupStageLayout::groups(contentArea(), counts);
    for (std::size_t group = 0; group < members.size(); ++group) {
        Box box;
        // A group without a name gets an empty header, and one without a leader entry gets -1
        // below, which matches no member and so marks no card.
        box.name = group < static_cast<std::size_t>(names.size()) ? names[static_cast<int>(group)] : QString();
        box.rect = layout.boxes[group];
        makeBoxPicture(box, static_cast<int>(group), layout.headerHeight, layout.headerPixelSize);
        boxes_.push_back(std::move(box));
        const int leader = group < leaders.size() ? leaders[group] : -1;
        for (int member = 0; member < members[group].size(); ++member) {
            Card card;
            card.name = members[group][member];
            card.leader = member == leader;
            card.group = static_cast<int>(group);
            card.slot = layout.places[group][static_cast<std::size_t>(member)];
            // Rendered last, since the picture depends on the slot's size and the leader flag.
            // With groups of 3 and 2 members the cards become 0 to 2 and 3 to 4.
            makeCardPicture(card, layout.namePixelSize, groupColour(static_cast<int>(group)).darker(150));
            cards_.push_back(std::move(card));
        }
    }
}

void GroupStage::showOrder(const QStringList& names)
{
    clearCards();
    const auto layout = GroupStageLayout::list(contentArea(), static_cast<int>(names.size()),
                                               GroupStageLayout::LineCharacters);
    for (int i = 0; i < names.size(); ++i) {
        Card card;
        card.name = names[i];
        card.prefix = QStringLiteral("%1번째").arg(i + 1);
        card.slot = layout.cells[static_cast<std::size_t>(i)];
        makeCardPicture(card, layout.pixelSize, QColor(90, 110, 170));
        cards_.push_back(std::move(card));
    }
}

void GroupStage::showPick(int classSize)
{
    clearCards();
    pickView_ = true;
    classSize_ = classSize;
    pickButton_->show();
    pickedTitle_->show();
}

void GroupStage::setPicked(const QStringList& names)
{
    // Laid out for the whole class rather than for the names so far: with 25 students and 3
    // picked, the list is planned for 25 lines. The larger of the two counts also keeps the cell
    // index valid if there are more names than classSize_, which showPick() must have set before.
    const auto layout = GroupStageLayout::list(PickedArea, std::max(classSize_, static_cast<int>(names.size())),
                                               GroupStageLayout::PickedCharacters);
    cards_.clear();
    for (int i = 0; i < names.size(); ++i) {
        Card card;
        card.name = names[i];
        card.prefix = QStringLiteral("%1.").arg(i + 1);
        card.slot = layout.cells[static_cast<std::size_t>(i)];
        card.place = card.slot;
        card.shown = true;
        // Picked cards skip the flight: marked as landed, they are painted into base_ by the
        // restage() below.
        card.landed = true;
        makeCardPicture(card, layout.pixelSize, QColor(90, 110, 170));
        cards_.push_back(std::move(card));
    }
    restage(PickedArea);
}

void GroupStage::setPickName(const QString& name, bool final)
{
    pickName_ = name;
    pickFinal_ = final;
    // The pick box is painted over base_ on each paint, so base_ itself needs no refresh.
    redraw(pickBox());
}

void GroupStage::makeCardPicture(Card& card, int pixelSize, const QColor& edge)
{
    const QSizeF size = card.slot.size();
    card.picture = blankPicture(size);
    QPainter painter(&card.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on the frame's edge, so the inset leaves room for its outer half.
    const QRectF frame(QPointF(1, 1), size - QSizeF(2, 2));
    painter.setPen(QPen(card.leader ? LeaderEdge : edge, card.leader ? 3 : 1.5));
    painter.setBrush(card.leader ? LeaderFill : QColor(Qt::white));
    painter.drawRoundedRect(frame, 6, 6);

    const qreal padding = std::max<qreal>(4, pixelSize * 0.3);
    // The text area is used up from the left: the leader's mark and the prefix each move its left
    // edge, and the name is fitted into what remains. At pixel size 20 the padding is 6; at 12 it
    // would be 3.6 and is raised to 4.
    QRectF text = frame.adjusted(padding, 0, -padding, 0);
    if (card.leader) {
        painter.setFont(pixelFont(font(), pixelSize, true));
        painter.setPen(LeaderEdge);
        const QString mark = QString::fromUtf8(LeaderMark);
        const qreal width = painter.fontMetrics().horizontalAdvance(mark) + padding / 2;
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, mark);
        text.setLeft(text.left() + width);
    }
    if (!card.prefix.isEmpty()) {
        painter.setFont(pixelFont(font(), pixelSize, true));
        painter.setPen(NumberColour);
        const qreal width = painter.fontMetrics().horizontalAdvance(card.prefix) + padding;
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, card.prefix);
        text.setLeft(text.left() + width);
    }
    QFont name = pixelFont(font(), pixelSize, true);
    // The lower limit never exceeds the starting size: a layout size of 10 gives a limit of 10,
    // not 12. The size left in the font afterwards is the one recorded and painted.
    card.shownName = FittedTextLabel::fitLine(name, card.name, static_cast<int>(text.width()),
                                              std::min(SmallestPixelSize, pixelSize));
    card.pixelSize = name.pixelSize();
    painter.setFont(name);
    painter.setPen(CardText);
    // Numbered lines read as a list; a group's cards are centred.
    const Qt::Alignment across = card.prefix.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(text, across | Qt::AlignVCenter | Qt::TextSingleLine, card.shownName);
}

void GroupStage::makeBoxPicture(Box& box, int index, qreal headerHeight, int pixelSize)
{
    const QSizeF size = box.rect.size();
    box.picture = blankPicture(size);
    QPainter painter(&box.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(QPointF(1, 1), size - QSizeF(2, 2));
    const QColor colour = groupColour(index);
    painter.setPen(QPen(colour.darker(150), 2));
    // Slightly translucent, so the stage's background shows through the body of the box; the
    // header is filled opaque over it.
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRoundedRect(frame, 10, 10);
    QPainterPath header;
    header.addRoundedRect(QRectF(frame.topLeft(), QSizeF(frame.width(), headerHeight - 4)), 10, 10);
    painter.fillPath(header, colour);
    // Needs this-> because the local variable of the same name already hides the member function
    // here.
    QFont font = pixelFont(this->font(), pixelSize, true);
    box.shownName = FittedTextLabel::fitLine(font, box.name, static_cast<int>(frame.width() - 16),
                                             std::min(SmallestPixelSize, pixelSize));
    painter.setFont(font);
    painter.setPen(CardText);
    painter.drawText(QRectF(frame.left() + 8, frame.top(), frame.width() - 16, headerHeight - 4),
                     Qt::AlignCenter | Qt::TextSingleLine, box.shownName);
}

std::vector<int> GroupStage::cardsOf(int group) const
{
    std::vector<int> found;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i].group == group)
            found.push_back(static_cast<int>(i));
    return found;
}

void GroupStage::redraw(const QRectF& rect)
{
    // Rounds outward to whole units and adds 2 on each side for smoothed edges and for
    // paintFlying() shifting a card to a whole pixel. A span from 10.3 to 20.6 becomes 10 to 21,
    // then 8 to 23.
    update(rect.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void GroupStage::restage(const QRectF& rect)
{
    const QRect area = rect.toAlignedRect().adjusted(-2, -2, 2, 2);
    // Areas add up here until the next paint, so several changes between two paints cost one
    // refresh of base_.
    baseStale_ += area;
    update(area);
}

void GroupStage::setBoxShown(int box, bool shown)
{
    Box& target = boxes_.at(static_cast<std::size_t>(box));
    // An unchanged state returns early and leaves base_ valid.
    if (target.shown == shown)
        return;
    target.shown = shown;
    restage(target.rect);
}

QRectF GroupStage::middle(int card, qreal scale) const
{
    // The content area's centre is (640, 352), so a 100 by 40 slot at scale 2 gives a 200 by 80
    // rectangle at (540, 312).
    const QSizeF size = cards_.at(static_cast<std::size_t>(card)).slot.size() * scale;
    const QPointF centre = contentArea().center();
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

void GroupStage::moveCard(int card, const QRectF& place)
{
    Card& target = cards_.at(static_cast<std::size_t>(card));
    // moveCard(), landCard() and hideCard() keep a card in flying_ exactly while it is shown and
    // not landed. A card already in flight has its old place repainted; a hidden or landed one
    // joins the list, so it is never entered twice.
    if (target.shown && !target.landed)
        redraw(target.place);
    else
        flying_.push_back(card);
    // A landed card is part of base_, so its slot must be restaged or a copy would stay behind.
    // This has to be tested before the flag is cleared below.
    if (target.landed)
        restage(target.slot);
    target.place = place;
    target.shown = true;
    target.landed = false;
    redraw(place);
}

void GroupStage::landCard(int card)
{
    Card& target = cards_.at(static_cast<std::size_t>(card));
    if (target.shown && !target.landed)
        redraw(target.place);
    // Removing by value keeps the order of the other flying cards, and does nothing for a card
    // that was hidden or had already landed.
    flying_.erase(std::remove(flying_.begin(), flying_.end(), card), flying_.end());
    target.place = target.slot;
    target.shown = true;
    target.landed = true;
    restage(target.slot);
}

void GroupStage::hideCard(int card)
{
    Card& target = cards_.at(static_cast<std::size_t>(card));
    if (!target.shown)
        return;
    // Which layer holds the card decides the call: a landed card has to be removed from base_, a
    // flying one just needs its place repainted.
    if (target.landed)
        restage(target.slot);
    else
        redraw(target.place);
    flying_.erase(std::remove(flying_.begin(), flying_.end(), card), flying_.end());
    target.shown = false;
    target.landed = false;
}

// What stands still (the background, the shown boxes, the landed cards) is kept in one
// picture at the screen's resolution, so a paint copies it pixel for pixel and draws only
// the cards in flight over it.
void GroupStage::refreshBase(qreal scale)
{
    // At a new scale the old pixels are useless, so base_ is made anew and marked stale as a
    // whole. At scale 1.5 it has 1920 by 1080 pixels.
    if (base_.isNull() || !qFuzzyCompare(baseScale_, scale)) {
        base_ = QPixmap((QSizeF(size()) * scale).toSize());
        base_.setDevicePixelRatio(scale);
        baseScale_ = scale;
        baseStale_ = rect();
    }
    if (baseStale_.isEmpty())
        return;
    QPainter painter(&base_);
    // The loops below test against the bounding rectangle, which can reach far beyond two distant
    // stale areas. The clip limits painting to the stale areas, so translucent boxes are not laid
    // again over pixels whose background was not repainted.
    painter.setClipRegion(baseStale_);
    const QRect area = baseStale_.boundingRect();
    // The background goes first and wipes the old content, then the boxes, then the cards that lie
    // on them. background_ already has the stage's size, so one rectangle serves as target and
    // source.
    if (background_.isNull())
        painter.fillRect(area, PlainBackground);
    else
        painter.drawPixmap(area, background_, area);
    for (const Box& box : boxes_)
        if (box.shown && box.rect.intersects(area))
            painter.drawPixmap(box.rect, box.picture, QRectF(QPointF(0, 0), box.picture.size()));
    for (const Card& card : cards_)
        if (card.landed && card.slot.intersects(area))
            painter.drawPixmap(card.slot, card.picture, QRectF(QPointF(0, 0), card.picture.size()));
    baseStale_ = QRegion();
}

void GroupStage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The painter's horizontal scale stands for both directions. This must run before base_ is
    // drawn, and it also sets the baseScale_ that paintFlying() uses.
    refreshBase(painter.deviceTransform().m11());
    // Drawn whole at its own resolution and clipped, the picture is copied pixel for pixel;
    // a part of it would be scaled, and smoothly, on every tick.
    painter.setClipRect(exposed);
    painter.drawPixmap(QPointF(0, 0), base_);
    if (pickView_)
        paintPick(painter);
    for (int index : flying_) {
        Card& card = cards_[static_cast<std::size_t>(index)];
        if (card.place.intersects(exposed))
            paintFlying(painter, card);
    }
}

// A card at its own size is copied from a picture at the screen's resolution, placed on
// whole screen pixels; one larger or smaller than its place is drawn scaled.
void GroupStage::paintFlying(QPainter& painter, Card& card)
{
    if (card.place.size() != card.slot.size()) {
        painter.drawPixmap(card.place, card.picture, QRectF(QPointF(0, 0), card.picture.size()));
        return;
    }
    // Scaled once and reused on later ticks, until baseScale_ no longer matches the ratio stored
    // in the picture.
    if (card.screenPicture.isNull() || !qFuzzyCompare(card.screenPicture.devicePixelRatio(), baseScale_)) {
        card.screenPicture = card.picture.scaled((card.slot.size() * baseScale_).toSize(), Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
        card.screenPicture.setDevicePixelRatio(baseScale_);
    }
    // Rounds in screen pixels and converts back: at scale 1.5, x 10.3 is 15.45 pixels, which
    // rounds to 15 and gives x 10.
    const QPointF at(std::round(card.place.x() * baseScale_) / baseScale_,
                     std::round(card.place.y() * baseScale_) / baseScale_);
    painter.drawPixmap(at, card.screenPicture);
}

void GroupStage::paintPick(QPainter& painter)
{
    const QRectF box = pickBox();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(pickFinal_ ? LeaderEdge : QColor(90, 110, 170), pickFinal_ ? 6 : 3));
    painter.setBrush(pickFinal_ ? LeaderFill : QColor(Qt::white));
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), 18, 18);
    QFont font = pixelFont(this->font(), 110, true);
    // The name starts at 110 pixels and may shrink to 24 to fit the box's inner width of 642 - 48
    // = 594. It is fitted anew on each paint, as the name changes during a spin.
    const QString shown = FittedTextLabel::fitLine(font, pickName_, static_cast<int>(box.width() - 48),
                                                   SmallestPixelSize * 2);
    painter.setFont(font);
    painter.setPen(pickFinal_ ? NumberColour : CardText);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

void GroupStage::setDoneMode(GroupRun::Mode mode)
{
    // The mode is set first so that the size hint below is read from the panel in its new mode.
    done_->setMode(mode);
    // The way back alone takes a corner, not the whole foot of the stage.
    const int width = mode == GroupRun::Mode::PickOne ? done_->sizeHint().width() : Width - 2 * Margin;
    // Placed from the right edge: the full width of 1248 starts at x 16, a narrower panel further
    // right.
    done_->setGeometry(Width - Margin - width, DoneTop, width, DoneHeight);
}

QPixmap GroupStage::resultPicture()
{
    const bool doneShown = done_->isVisible();
    // grab() renders child widgets as well, so the panel is hidden for the picture and then put
    // back to the visibility it had.
    done_->hide();
    const QPixmap picture = grab();
    done_->setVisible(doneShown);
    return picture;
}

} // namespace kelvora
