#pragma once

#include <QWidget>
#include <optional>

#include "common/db/connection.h"
#include "common/screen_state.h"
#include "common/trap_site.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vel {

// The change of a user's own login name and password: the current credentials first, then the
// new ones twice; a successful change ends the program, and so does every other way out.
class SIS_FRMATUALIZA_SENHA : public QWidget, public ScreenState {
    Q_OBJECT
  public:
    explicit SIS_FRMATUALIZA_SENHA(QWidget* parent = nullptr);

    // Where each procedure's failure is recorded.
    static const TrapTable& traps();

    QGroupBox* FRASENHATUAL;
    QLineEdit* TXTUSUARIO;
    QLineEdit* TXTSENHA;
    QPushButton* BtOK;
    QPushButton* BTCANCEL;
    QGroupBox* FRASENHA;
    QLabel* LBLNOME_USUARIO;
    QLineEdit* TXTUSUARIO_NOVO;
    QLineEdit* TXTSENHA_NOVA;
    QLineEdit* TXTCONFIRMA;
    QPushButton* BTATUALIZAR;
    QPushButton* BTCANCELAR;
    QGroupBox* FRAOPCAO;
    QLabel* LBLAJUDA_SHOWN;  // LBLAJUDA, the help line
    QPushButton* BtSair;

    QString LBLCUS;
    QString LBLSPS_NEW;
    QString LBLCMS;

    void BtOK_Click();
    void BTATUALIZAR_Click();
    void BtSair_Click();

  protected:
    // The frame's close leaves the program too: every way out of this screen does.
    void closeEvent(QCloseEvent* e) override;

  private:
    void Form_Load();
    void INICIAR_TELA();
    void LIMPAR_CAMPOS();
    void IDENTIFICAR_FORMULARIO();
    void MOSTRAR_OBJETOS();
    bool CONSISTE(db::Connection& c);
    void GRAVAR_SISINI_ACESSO(db::Connection& c);
    void ATUALIZAR_STATUS_VELDRANO();
    void GRAVAR_SIS_SRS_USUARIO(db::Connection& c);
    void leave(const char* procedure);
    // The typed values behind LBLCUS and LBLSPS_NEW.
    std::optional<qint64> user_;
    std::optional<qint64> newStatus_;
};

}  // namespace vel
