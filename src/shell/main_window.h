#pragma once

#include <QMainWindow>

#include "common/shared_state.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace vel {

// The main window: builds the login context at load (published in state().mainWindow), opens the
// user's access row, keeps the clock and the scrolling message, opens every other screen from its
// menu and buttons, and ends the program on its exits and on the fifth idle minute.
class ABERTURA : public QMainWindow {
    Q_OBJECT
  public:
    explicit ABERTURA(QWidget* parent = nullptr);

    // Shown labels and buttons.
    QLabel* LBLDATA;
    QLabel* LBLHORA;
    QLabel* LBLCOMPUTADOR;
    QPushButton* BTGSPEDCONTRIBUI;
    QPushButton* BTGSPED;
    QPushButton* BTFORMULARIOS;
    QPushButton* BTRCFI;
    QPushButton* BtSair;
    QPushButton* BTVERSAO;
    QTimer* Timer1;  // 210 ms: clock and scrolling title
    QTimer* TIM_A;   // 60 s: idle exit

    // Hidden labels of the window; the login context ones live in state().mainWindow.
    QString LBLPRC;
    QString LBLPSE;
    QString LBLCFS;
    QString LBLCNAE;
    QString LBLCCM;
    QString LBLREDE;
    QString LBLMS;
    // Installation values that only this window keeps.
    QString SUPERVISOR_SISTEMA;
    QString PAIS_SISTEMA;
    QString MOEDA_SISTEMA;
    QString IDIOMA_SISTEMA;
    qint64 ESTADO_OCIOSO = 0;

    void ATUALIZAR_TELAABERTA();
    static QString ScrollText(QString& text);
    // The timers' work; tests call them instead of waiting.
    void Timer1_Timer();
    void TIM_A_Timer();
    void BtSair_Click();
    void MNU_SAIR_Click();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    LoginContext& ctx();
    void Form_Load();
    void ATUALIZAR_INFOSISTEMA();
    void buildMenus();
    QAction* menuItem(QWidget* menu, const char* control, const QString& caption);
    void opens(QAction* item, const char* code, const QString& screen, const char* mode = nullptr);
    void open(const char* code, const char* routine, const QString& screen, const char* mode);
    void leave();
    QString title_;
    // The typed values behind the published labels LBLCUS and LBLcRSS.
    qint64 user_ = 0;
    qint64 installation_ = 0;
};

}  // namespace vel
