#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace vel {

// The wait window: a fixed request to wait, the step's text and its percentage. Shown modally;
// it closes itself when its timer first ticks.
class FISCAL_FRMPROGRESSBAR : public QDialog {
    Q_OBJECT
  public:
    FISCAL_FRMPROGRESSBAR(const QString& stepText, int percent, int holdMs, QWidget* parent = nullptr);

    QLabel* LBLMSGAJUDA;
    QLabel* LBLMSG;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace vel
