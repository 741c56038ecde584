/*
 * Lays out the panel that names the next voter and turns its key presses into signals. call()
 * fills the labels and empties the typed text; from then on a key press either emits entered() or
 * edits that text, and keyTyped() follows in both cases. Whoever listens reads the text through
 * typed().
 */
#include "ballot/VoterCallPanel.h"

#include <QKeyEvent>
#include <QLabel>

namespace kelvora {
namespace {

constexpr int PanelWidth = 420;

QLabel* line(const QString& text, QWidget* parent, int top, int pixels, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    // Names come from a file, so plain text keeps one such as "<b>" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The box is 14 pixels taller than the font: the 36 pixel name at top 56 ends at 106, clear of
    // the line at 120.
    label->setGeometry(10, top, PanelWidth - 20, pixels + 14);
    return label;
}

} // namespace

VoterCallPanel::VoterCallPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("voterCallPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(236, 246, 255));
    setPalette(colours);
    resize(PanelWidth, 330);

    line(QStringLiteral("이번에 투표할 사람"), this, 20, 18);
    name_ = line(QString(), this, 56, 36, true);
    name_->setObjectName(QStringLiteral("callName"));
    line(QStringLiteral("준비가 되었다면 엔터(Enter) 키를 눌러주세요"), this, 120, 16);
    line(QStringLiteral("▼ NEXT ▼"), this, 180, 18, true);
    nextName_ = line(QString(), this, 216, 24, true);
    nextName_->setObjectName(QStringLiteral("nextName"));
    nextNote_ = line(QString(), this, 256, 16);
    nextNote_->setObjectName(QStringLiteral("nextNote"));
}

void VoterCallPanel::call(const QString& name, const QString& nextName, bool last)
{
    typed_.clear();
    name_->setText(name);
    nextName_->setText(last ? QStringLiteral("마지막 투표 입니다.") : nextName);
    nextNote_->setText(last ? QString() : QStringLiteral("(미리 준비해 주세요~)"));
    nextNote_->setVisible(!last);
}

void VoterCallPanel::keyPressEvent(QKeyEvent* event)
{
    // Taken before the key changes anything. It is a copy, so a listener of entered() that clears
    // the typed text does not alter what keyTyped() sends.
    const QString before = typed_;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit entered();
    else if (event->key() == Qt::Key_Backspace)
        typed_.chop(1);
    else
        typed_ += event->text();
    emit keyTyped(before);
}

} // namespace kelvora
