#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

namespace kelvora {

class SeatThemePreview;

// "Kelvora 자리 새 편집 테마": the seven themes with their explanations and the theme's
// details. The fields never offer values beyond what the selected theme allows.
class SeatThemePanel : public QFrame {
    Q_OBJECT

public:
    explicit SeatThemePanel(QWidget* parent = nullptr);

    // -1 while no theme is selected.
    int theme() const;
    int seatsPerGroupRow() const;
    int rows() const;
    int frontBlankRow() const;
    QListWidget* themeList() const { return list_; }
    QSpinBox* seatsField() const { return seats_; }
    QSpinBox* rowsField() const { return rows_; }
    QCheckBox* blankRowBox() const { return blank_; }
    QLabel* explanation() const { return text_; }

signals:
    void accepted();
    void cancelled();

private:
    void themeSelected();
    void blankRowToggled(bool blank);
    void showPreview();

    QListWidget* list_;
    QLabel* text_;
    QSpinBox* seats_;
    QSpinBox* rows_;
    QCheckBox* blank_;
    SeatThemePreview* preview_;
};

} // namespace kelvora
