#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace kelvora {

// The editors' document name strip. The name moves one pixel at a time between its two
// places, left edge 5 pixels in and right edge 5 pixels in, resting at each end: a short
// name travels across the strip, a long one slides so both of its ends come into view.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 5;
    static constexpr int FirstStepMs = 100;
    static constexpr int StepMs = 30;
    static constexpr int RestMs = 2000;

    explicit TitleStrip(QWidget* parent = nullptr);

    // Shows a new name from the left place, moving right first.
    void setText(const QString& text);
    QString text() const;
    // Where the name's left edge stands now.
    int nameLeft() const;
    QLabel* nameLabel() const { return label_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step();
    int rightPlace() const;
    int leftPlace() const;

    QLabel* label_;
    QTimer timer_;
    bool movingRight_ = true;
    bool resting_ = false;
};

} // namespace kelvora
