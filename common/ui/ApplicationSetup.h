#pragma once

class QApplication;

namespace kelvora {

// What every program does once at start: Qt's own dialog texts in Korean, "돋움" resolved
// to an installed Korean font, and the suite's small shared style.
void setUpApplication(QApplication& application);

} // namespace kelvora
