/*
 * Lets the user choose a layout theme with its seats per row, row count and an empty front row,
 * and previews the choice before anything is replaced. The widgets hold the whole state: the
 * getters and showPreview() read them afresh, so no separate copy can fall behind. Choosing a
 * theme first adjusts the limits of the seat box and then renews the text and the preview.
 */
#include "seatswap_edit/SeatThemePanel.h"

#include "seatswap_edit/SeatThemePreview.h"
#include "seatswap_edit/engine/SeatThemes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvora {
namespace {

constexpr int DefaultSeats = 2;
constexpr int DefaultRows = 6;

} // namespace

SeatThemePanel::SeatThemePanel(QWidget* parent)
    : QFrame(parent)
    , list_(new QListWidget(this))
    , text_(new QLabel(this))
    , seats_(new QSpinBox(this))
    , rows_(new QSpinBox(this))
    , blank_(new QCheckBox(QStringLiteral("앞에 한줄 비우기"), this))
    , preview_(new SeatThemePreview(this))
{
    setObjectName(QStringLiteral("themePanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    list_->setObjectName(QStringLiteral("themeList"));
    text_->setObjectName(QStringLiteral("themeText"));
    seats_->setObjectName(QStringLiteral("themeSeats"));
    rows_->setObjectName(QStringLiteral("themeRows"));
    blank_->setObjectName(QStringLiteral("themeBlankRow"));
    // Items are added in theme order, so a list row is the theme's number and currentRow() can be
    // passed on as it is.
    for (int theme = 0; theme < SeatThemes::Count; ++theme)
        list_->addItem(QString::fromStdString(SeatThemes::listText(theme)));
    text_->setTextFormat(Qt::PlainText);
    text_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text_->setMinimumWidth(250);
    // -1 is what currentRow() gives while no theme is chosen, so the text starts in the state the
    // list starts in.
    text_->setText(QString::fromStdString(SeatThemes::explanation(-1)));
    seats_->setRange(1, SeatThemes::MaxSeatsPerGroupRow);
    seats_->setValue(DefaultSeats);
    // The upper end drops to 15 while the front row is left empty; see blankRowToggled().
    rows_->setRange(1, 16);
    rows_->setValue(DefaultRows);

    auto* title = new QLabel(QStringLiteral("Kelvora 자리 새 편집 테마"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* details = new QGroupBox(QStringLiteral("테마 상세 설정"), this);
    auto* detailLayout = new QGridLayout(details);
    detailLayout->addWidget(new QLabel(QStringLiteral("각 분단에 앉힐 줄별 학생 수"), details), 0, 0);
    detailLayout->addWidget(seats_, 0, 1);
    detailLayout->addWidget(new QLabel(QStringLiteral("명"), details), 0, 2);
    detailLayout->addWidget(new QLabel(QStringLiteral("줄 개수"), details), 1, 0);
    detailLayout->addWidget(rows_, 1, 1);
    detailLayout->addWidget(new QLabel(QStringLiteral("개"), details), 1, 2);
    detailLayout->addWidget(new QLabel(QStringLiteral("기타 설정"), details), 2, 0);
    detailLayout->addWidget(blank_, 2, 1, 1, 2);
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("themeOk"));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("themeCancel"));

    // The preview stands beside the list, inside the panel: it shows the theme before
    // any seat of the layout behind the panel is replaced.
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_);
    middle->addWidget(preview_, 0, Qt::AlignTop);
    middle->addWidget(text_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(middle, 1);
    layout->addWidget(details);
    layout->addLayout(buttons);
    resize(760, 400);

    connect(list_, &QListWidget::currentRowChanged, this, &SeatThemePanel::themeSelected);
    // Connected before the preview's own connection to the same signal. Qt calls slots in the
    // order of connection, so the row limit is already adjusted when the preview reads the row
    // count.
    connect(blank_, &QCheckBox::toggled, this, &SeatThemePanel::blankRowToggled);
    // The signal's number is dropped, as showPreview() reads the boxes itself.
    for (QSpinBox* field : {seats_, rows_})
        connect(field, &QSpinBox::valueChanged, this, &SeatThemePanel::showPreview);
    connect(blank_, &QCheckBox::toggled, this, &SeatThemePanel::showPreview);
    connect(ok, &QPushButton::clicked, this, &SeatThemePanel::accepted);
    connect(cancel, &QPushButton::clicked, this, &SeatThemePanel::cancelled);
}

// -1 while no theme is chosen; the caller has to allow for it.
int SeatThemePanel::theme() const
{
    return list_->currentRow();
}

int SeatThemePanel::seatsPerGroupRow() const
{
    return seats_->value();
}

int SeatThemePanel::rows() const
{
    return rows_->value();
}

// A count of rows, 0 or 1, in the form the preview takes too.
int SeatThemePanel::frontBlankRow() const
{
    return blank_->isChecked() ? 1 : 0;
}

// A value lowered by the new maximum isn't raised again later: 5 seats under a maximum of 3 become
// 3, and stay 3 when another theme allows more.
void SeatThemePanel::themeSelected()
{
    const int theme = list_->currentRow();
    // A lower maximum lowers a higher value with it.
    seats_->setMaximum(SeatThemes::maxSeatsPerGroupRow(theme));
    // A disabled box keeps its value, which is still handed to the preview.
    seats_->setEnabled(SeatThemes::usesSeatsPerGroupRow(theme));
    text_->setText(QString::fromStdString(SeatThemes::explanation(theme)));
    // Needed although the seat box has its own connection: when the new maximum leaves the value
    // as it was, no valueChanged comes.
    showPreview();
}

// Takes no arguments and gathers the four inputs from the widgets, so that different signals can
// lead here.
void SeatThemePanel::showPreview()
{
    preview_->showTheme(list_->currentRow(), seats_->value(), rows_->value(), frontBlankRow());
}

void SeatThemePanel::blankRowToggled(bool blank)
{
    // The empty row counts towards the same 16: 15 rows and a blank one, or 16 without. Ticking
    // the box at 16 lowers the value to 15, and unticking it raises the limit but leaves the value
    // at 15.
    rows_->setMaximum(blank ? 15 : 16);
}

} // namespace kelvora
