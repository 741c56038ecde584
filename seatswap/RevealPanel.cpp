/*
 * Shows the progress of a reveal as a rolling list of three names, with a progress bar, a status
 * line, a note and a large seat number. reset starts a run with the first name waiting in the
 * "after" label, and each advance moves the names up one place. The labels themselves hold the
 * state, so there is no separate copy of the names.
 */
#include "seatswap/RevealPanel.h"

#include <QLabel>
#include <QMovie>
#include <QProgressBar>

namespace kelvora {
namespace {

// Plain text format keeps names containing characters such as < from being read as markup. The
// caller gets the label only to change it later; the parent owns it.
QLabel* plainLabel(QWidget* parent, const QString& name, const QRect& geometry, int pixelSize, bool bold,
                   const QString& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return label;
}

} // namespace

// The prefix begins every child's object name and is also the style sheet's selector, so the
// background and border apply to the panel and not to its children.
RevealPanel::RevealPanel(const QString& prefix, const QString& caption, const QString& picturePath, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(prefix);
    setFixedSize(Width, Height);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #9a9a9a; }").arg(prefix));

    auto* picture = new QLabel(this);
    picture->setGeometry(8, 4, 64, 52);
    picture->setAlignment(Qt::AlignCenter);
    movie_ = new QMovie(picturePath, QByteArray(), this);
    movie_->setScaledSize(QSize(64, 52));
    picture->setMovie(movie_);
    movie_->start();
    plainLabel(this, prefix + QStringLiteral("_caption"), QRect(4, 58, 72, 18), 12, true, QStringLiteral("#c03030"),
               Qt::AlignCenter)
        ->setText(caption);

    before_ = plainLabel(this, prefix + QStringLiteral("_before"), QRect(84, 4, 240, 20), 16, true,
                         QStringLiteral("grey"));
    now_ = plainLabel(this, prefix + QStringLiteral("_now"), QRect(84, 24, 240, 36), 33, true, QStringLiteral("black"));
    after_ = plainLabel(this, prefix + QStringLiteral("_after"), QRect(84, 60, 240, 18), 13, false,
                        QStringLiteral("grey"));
    note_ = plainLabel(this, prefix + QStringLiteral("_note"), QRect(328, 4, 190, 20), 13, false,
                       QStringLiteral("blue"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(prefix + QStringLiteral("_progress"));
    progress_->setGeometry(328, 30, 190, 16);
    progress_->setTextVisible(false);
    status_ = plainLabel(this, prefix + QStringLiteral("_status"), QRect(328, 52, 190, 20), 13, false,
                         QStringLiteral("black"));
    plainLabel(this, prefix + QStringLiteral("_arrow"), QRect(524, 26, 90, 28), 16, true, QStringLiteral("black"))
        ->setText(QStringLiteral("자리는 ▶▶"));
    seatNumber_ = plainLabel(this, prefix + QStringLiteral("_seatnum"), QRect(612, 12, 96, 56), 40, true,
                             QStringLiteral("red"), Qt::AlignCenter);
    plainLabel(this, prefix + QStringLiteral("_unit"), QRect(710, 26, 40, 28), 16, true, QStringLiteral("black"))
        ->setText(QStringLiteral("번!"));

    before_->setText(QStringLiteral("Ready~!"));
    now_->setText(QStringLiteral("Ready"));
    after_->setText(QStringLiteral("Ready~!"));
    status_->setText(QStringLiteral("1 / 1 진행중"));
    seatNumber_->setText(QStringLiteral("1"));
    note_->hide();
}

// The first name is only waiting after this call; it becomes the current one with the first
// advance.
void RevealPanel::reset(int total, const QString& firstName)
{
    before_->setText(QStringLiteral("Ready~!"));
    now_->clear();
    after_->setText(firstName);
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty run gets a maximum
    // of 1. The status line still says 0 / 0.
    progress_->setRange(0, total > 0 ? total : 1);
    progress_->setValue(0);
    status_->setText(QStringLiteral("0 / %1 진행중").arg(total));
    seatNumber_->clear();
    note_->clear();
}

// The row is counted from 1. After reset(3, "A"), advance(1, 3, "", "B") makes A current and B
// next; advance(2, 3, "", "C") then moves A to before, B to current and C to next.
void RevealPanel::advance(int row, int total, const QString& note, const QString& nextName)
{
    progress_->setValue(row);
    status_->setText(QStringLiteral("%1 / %2 진행중").arg(row).arg(total));
    // The order matters: each label is read before it is overwritten, or one name would fill
    // several places.
    before_->setText(now_->text());
    now_->setText(after_->text());
    // The arrow is added only to a note with text, so an empty note leaves no stray arrow.
    note_->setText(note.isEmpty() ? QString() : QStringLiteral("↖") + note);
    after_->setText(nextName);
}

void RevealPanel::setSeatNumberText(const QString& text)
{
    seatNumber_->setText(text);
}

void RevealPanel::setSeatNumberVisible(bool visible)
{
    seatNumber_->setVisible(visible);
}

// Reports the number's own setting, so the answer is right even while the whole panel is hidden.
bool RevealPanel::seatNumberVisible() const
{
    return !seatNumber_->isHidden();
}

// The text is cleared either way, so a note from an earlier run does not reappear. advance still
// sets the text when the label is hidden.
void RevealPanel::setNoteShown(bool shown)
{
    note_->clear();
    note_->setVisible(shown);
}

QString RevealPanel::currentName() const
{
    return now_->text();
}

QString RevealPanel::seatNumberText() const
{
    return seatNumber_->text();
}

int RevealPanel::progress() const
{
    return progress_->value();
}

int RevealPanel::progressMaximum() const
{
    return progress_->maximum();
}

} // namespace kelvora
