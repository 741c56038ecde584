/*
 * Lists the students who have not voted yet and takes a number to release. The panel keeps no roll
 * of its own: showStudents replaces the whole list with what the caller passes, and a typed number
 * only leaves as the releaseRequested signal. Whoever receives it decides about the number and has
 * to call showStudents again for the list to change.
 */
#include "netballot_host/RollPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

RollPanel::RollPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rollPanel"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("rollTitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("notVotedList"));
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("releaseNumberBox"));
    number_->setMaxLength(static_cast<int>(StudentRoll::MaxNumberBytes));
    number_->setPlaceholderText(QStringLiteral("번호"));
    release_ = new QPushButton(QStringLiteral("다시 투표 허용"), this);
    release_->setObjectName(QStringLiteral("releaseNumberButton"));
    // The button and the Enter key run the same slot, so both get the same trimming and the same
    // check for an empty box.
    connect(release_, &QPushButton::clicked, this, &RollPanel::requestRelease);
    connect(number_, &QLineEdit::returnPressed, this, &RollPanel::requestRelease);

    auto* releaseRow = new QHBoxLayout;
    releaseRow->addWidget(number_, 1);
    releaseRow->addWidget(release_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title_);
    layout->addWidget(list_, 1);
    layout->addLayout(releaseRow);
    setFixedWidth(210);
    // Gives the title its text with a count of 0 before the first roll arrives.
    showStudents({});
}

void RollPanel::showStudents(const std::vector<StudentRoll::Student>& notVoted)
{
    title_->setText(QStringLiteral("아직 투표하지 않은 학생 (%1명)").arg(notVoted.size()));
    // Without this, each call would append to the list of the call before and students would
    // appear twice.
    list_->clear();
    // A list item shows its text as plain text: names are data.
    for (const StudentRoll::Student& student : notVoted)
        list_->addItem(QString::fromStdString(student.number) + QStringLiteral("번 ") +
                       QString::fromStdString(student.name));
}

void RollPanel::requestRelease()
{
    // Spaces around the number are dropped, so " 12 " is sent as "12" and a box of spaces counts
    // as empty.
    const QString number = number_->text().trimmed();
    if (number.isEmpty())
        return;
    // The text was already copied into number, so clearing loses nothing; a second click then
    // finds an empty box and emits no second request.
    number_->clear();
    emit releaseRequested(number);
}

} // namespace kelvora
