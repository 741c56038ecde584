#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class FittedTextLabel;

// The join screen's way in for browsers: the QR code of the page's address, large enough
// to scan from the back row, and the address in large text.
class WebJoinPanel : public QWidget {
    Q_OBJECT

public:
    // The white square the code is drawn in, on the 800x600 stage.
    static constexpr int CodeArea = 280;
    // The code itself, quiet zone aside: at least a third of the stage's height.
    static constexpr int MinCodeSide = 200;
    // White modules around the code, which scanners need to find it.
    static constexpr int QuietModules = 4;

    explicit WebJoinPanel(QWidget* parent = nullptr);

    // "http://<address>:<port>/"
    static QString pageAddress(const QString& address, quint16 port);

    void setAddress(const QString& address, quint16 port);
    QString address() const { return url_; }
    const QImage& code() const { return code_; }
    // Where the code's modules are drawn, in this panel.
    QRect codeGeometry() const { return symbolRect(); }

signals:
    // The teacher typed another address to show, to the PCs as well.
    void addressEdited(const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void editAddress();
    void applyAddress();
    QRect codeRect() const;
    QRect symbolRect() const;

    QString url_;
    QImage code_;
    QLabel* hint_;
    QString address_;
    FittedTextLabel* urlLabel_;
    QLineEdit* edit_;
    QPushButton* change_;
};

} // namespace kelvora
