#pragma once

#include <QWidget>

namespace kelvora {

// One result bar of the viewer, painted as the result screen paints its bars.
class ResultBar : public QWidget {
    Q_OBJECT

public:
    explicit ResultBar(QWidget* parent = nullptr);

    void setBar(int value, int maximum);
    int value() const { return value_; }
    int maximum() const { return maximum_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    int maximum_ = 1;
};

} // namespace kelvora
