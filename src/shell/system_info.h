#pragma once

#include <QDialog>

#include "common/trap_site.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace vel {

// What the running program is: its version and build comment, when that version was registered
// for the module and for this workstation, the date and time with the installation's UTC offset.
// It writes nothing.
class SPED_FRMINFO : public QDialog {
    Q_OBJECT
  public:
    // Where each procedure's failure is recorded.
    static const TrapTable& traps();
    explicit SPED_FRMINFO(QWidget* parent = nullptr);

    QTabWidget* TABINFO;
    QPushButton* BtOK;
    QLabel* LBLSELECAO;
    QLabel* LBLMAJOR;
    QLabel* LBLMINOR;
    QLabel* LBLREVISION;
    QLabel* LBLINFOSISTEMA;
    QLabel* LBLTIPO;
    QLabel* LBLUTC;
    QLabel* LBLSISTEMAOPERACIONAL;
    QLabel* LBLVERSAOSIS;
    QLabel* LBLUSUARIOPC;
    QLabel* LBLCOMPANY;
    QLabel* LBLDATAHORA_SISTEMA = nullptr;     // LBLDATAHORA_ATUALIZAÇÃO_SISTEMA
    QLabel* LBLDATAHORA_SISTEMA_PC = nullptr;  // LBLDATAHORA_ATUALIZAÇÃO_SISTEMA_PC
    QLabel* LBLCOMPUTADOR;
    QLabel* LBLPcTime;
    QLabel* LBLSysTime;
    QLabel* LBLLoadTime;

    // Hidden labels.
    QString LBLCFS;
    QString LBLCMS;
    QString LBLPRC;
    QString LBLPSE;
    QString LBLPROCESSO;

  private:
    void Form_Load();
    void INICIAR_TELA();
    void IDENTIFICAR_FORMULARIO();
    void MOSTRAR_DADOS();
    void MOSTRAR_OBJETOS();
    void BtOK_Click();
    qint64 loadStarted_ = 0;
};

}  // namespace vel
