#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace vel {

// The values that the login screen and the main window publish for every other screen (user,
// workstation, module, installation, company). The login screen fills `loginScreen` while the
// login runs; the main window fills `mainWindow` when it loads. The error logger reads both.
struct LoginContext {
    QString LBLCUS;
    QString LBLUSUARIO;
    QString LBLcCUVEL;
    QString LBLCOMPUTADOR;
    QString LBLCMS;
    QString LBLcRSS;
    QString LBLCODEMPRESA;
    QString LBLEMPRESA;
    QString LBLCNPJ;
    QString LBLIE;
    QString LBLNR_LOG;
};

// The program-wide variables. One instance, reached through state(); nothing else is global.
struct SharedState {
    QString OUTRO_FORM;
    QString ENTR_FORM;
    QString FORMULARIO_ATUAL;
    QString OUTRO_PROCESSO;
    QString PROCESSO_SALVO;
    QString FLAG_VER;
    QString TELA_ABERTURA_ATIVA;
    QString DATA_SISTEMA;      // dd/mm/yyyy
    QString DATA_SISTEMA_SQL;  // yyyy-mm-dd
    QString ANO_DATA;
    QString MES_DATA;
    QString AAMM_DATA;
    QString EMPRESA_CODIGO;
    QString EMPRESA_NOME;
    QString SIT_MENSAGEM_SISTEMA;
    QString MENSAGEM_SISTEMA;
    QString ERRO_CODIGO;
    QString ERRO_ROTINA;
    qint64 CUS_LOGADO = 0;
    bool BANCO_ABERTO = false;

    LoginContext loginScreen;  // ABERTURA_SENHA while the login runs
    LoginContext mainWindow;   // ABERTURA once it has loaded
};

SharedState& state();

// The workstation's clock. Tests pin it so that dates and times written to rows are known.
QDateTime now();
void setClock(std::function<QDateTime()> clock);  // empty function restores the real clock

}  // namespace vel
