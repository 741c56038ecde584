/*
 * Builds the row of buttons above the seat grid from one table and keeps them by action number, so
 * that the owner connects each through button(). The buttons do nothing by themselves; the
 * checkbox and the spin box together give one value, customFontSize(), and fontSizeChanged() goes
 * out when that value may have changed.
 */
#include "seatswap_edit/SeatLayoutToolbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kelvora {
namespace {

// Rows of the table below stand in the order of SeatLayoutToolbar::Action, as the constructor
// looks them up by it: row 8, counted from 0, has to be the print button. A missing row still
// compiles and gives a button without a caption.
struct ButtonText {
    const char* name;
    const char* caption;
    const char* hint;
};

// Captions are short; the hints name what each button does, as the teacher reads them.
constexpr std::array<ButtonText, SeatLayoutToolbar::ActionCount> Buttons {{
    {"zoomIn", "확대", "확대"},
    {"zoomOut", "축소", "축소"},
    {"fitZoom", "맞춤", "모든 자리와 칠판이 보이는 가장 큰 크기로 맞춥니다."},
    {"tools", "고급 도구", "추가적인 편리한 기능들을 사용하실 수 있습니다."},
    {"openPlan", "자리 열기", "자리 데이터 열기"},
    {"savePlan", "자리 저장", "자리 데이터 저장"},
    {"exportText", "TXT", "텍스트 파일로 자리 데이터 저장"},
    {"exportCsv", "CSV", "CSV 파일로 자리 데이터 저장 (엑셀에서 지원)"},
    {"print", "인쇄", "현재 자리 인쇄"},
    {"studentsView", "학생 관점", "학생 관점"},
    {"teachersView", "선생님 관점", "선생님 관점"},
    {"screenSettings", "화면 설정", "화면 설정"},
}};

// Room beside a button's caption for its frame.
constexpr int ButtonPadding = 14;

} // namespace

SeatLayoutToolbar::SeatLayoutToolbar(QWidget* parent)
    : QWidget(parent)
    , customFont_(new QCheckBox(QStringLiteral("글꼴크기 지정"), this))
    , fontSize_(new QSpinBox(this))
{
    setFixedHeight(Height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Kelvora 자리 편집"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // On a 1024-pixel screen the buttons give up their padding, never the title's text.
    title->setMinimumWidth(title->sizeHint().width());
    layout->addWidget(title);
    layout->addSpacing(8);
    for (int action = 0; action < ActionCount; ++action) {
        const ButtonText& text = Buttons[static_cast<std::size_t>(action)];
        auto* button = new QPushButton(QString::fromUtf8(text.caption), this);
        button->setObjectName(QString::fromLatin1(text.name));
        button->setToolTip(QString::fromUtf8(text.hint));
        button->setToolTipDuration(HintMs);
        button->setFocusPolicy(Qt::NoFocus);
        // The least width keeps the caption readable: a caption of 24 pixels gives 38. Between
        // that and its size hint the button may shrink on a narrow window.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + ButtonPadding);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        buttons_[static_cast<std::size_t>(action)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    customFont_->setObjectName(QStringLiteral("customFontSize"));
    fontSize_->setObjectName(QStringLiteral("fontSize"));
    fontSize_->setRange(2, 96);
    // Set before the signals are connected, so nothing is emitted while building.
    fontSize_->setValue(DefaultFontSize);
    customFont_->setMinimumWidth(customFont_->sizeHint().width());
    layout->addWidget(customFont_);
    layout->addWidget(fontSize_);
    connect(customFont_, &QCheckBox::toggled, this, &SeatLayoutToolbar::fontSizeChanged);
    // A size changed while the checkbox is off has no effect yet; checking it later announces the
    // new size.
    connect(fontSize_, &QSpinBox::valueChanged, this, [this] {
        if (customFont_->isChecked())
            emit fontSizeChanged();
    });
}

int SeatLayoutToolbar::customFontSize() const
{
    return customFont_->isChecked() ? fontSize_->value() : 0;
}

} // namespace kelvora
