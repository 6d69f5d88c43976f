#pragma once

#include <QLabel>
#include <QWidget>

#include "common/db/connection.h"
#include "common/shared_state.h"
#include "common/trap_site.h"

class QLineEdit;
class QPushButton;

namespace vel {

struct ProgramVersion;

// A label that answers a click, as the login's caption "SENHA" does.
class ClickableLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The start-up screen and the only way into the program: user and password, then the login's
// checks in their fixed order, then the hand-over to the main window, the password screen or the
// open-login screen. While it runs, its login context (user, module, installation, computer,
// workstation) is published in state().loginScreen for the error logger.
class ABERTURA_SENHA : public QWidget {
    Q_OBJECT
  public:
    explicit ABERTURA_SENHA(QWidget* parent = nullptr);

    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    QLineEdit* TXTUSUARIO;
    QLineEdit* TXTSENHA;
    QPushButton* BtOK;
    QPushButton* BTCANCELAR;
    QLabel* LBLMUSUARIO;
    ClickableLabel* LBLMSENHA;
    QLabel* LBLSENHA;
    QLabel* Picture1;

    // Hidden labels of the login stage.
    QString LBLPRC;
    QString LBLPSE;
    QString LBLCFS;
    QString LBLSETOR;
    QString LBLDOE;
    QString LBLDTVAL;
    QString LBLDIAS;

    void BtOK_Click();
    void BTCANCELAR_Click();
    void LBLMSENHA_Click();

  protected:
    // Closing the window leaves the program, as the cancel button does.
    void closeEvent(QCloseEvent* e) override;

  private:
    LoginContext& ctx();
    void Form_Load();
    void IDENTIFICAR_FORMULARIO();
    void TXTUSUARIO_KeyPress();
    void TXTSENHA_KeyPress();
    void login();
    void refuse();
    void passwordAge(db::Connection& veldrano, qint64 cus, qint64 validityDays,
                     const std::optional<QDate>& passwordChanged);
    void updateProgram(const ProgramVersion& staged, qint64 cus);
    void openOpenLoginScreen();
    void handOverTo(const QString& screenName);
    bool handedOver_ = false;
    // The typed values behind the published labels LBLcRSS and LBLcCUVEL.
    qint64 installation_ = 0;
    qint64 workstation_ = 0;
};

}  // namespace vel
