#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

// What the generator screens hand to the staging and the writers: the screen's labels converted
// once at its edge. Texts that the file prints as they stand stay texts under their label names;
// keys and dates are typed. Data code reads nothing else of a screen.
namespace vel::db {
class DeferredCommits;
}

namespace vel::sped {

// The entity panel ("REGISTRO 0000", "0005", "0015"), as the entity loader and the company panel
// fill it.
struct EntityLabels {
    QString LBLRAZAOSOCIAL, LBLCNPJ, LBLCPF, LBLUF, LBLIE, LBLCMUN, LBLCIDADE, LBLESTADO;
    QString LBLINSCRMUNICIPAL, LBLSUFRAMA, LBLFANTASIA, LBLCEP, LBLENDERECO, LBLNUMERO;
    QString LBLCOMPLEMENTO, LBLBAIRRO, LBLFONE, LBLFAX, LBLEMAIL, LBLUFST, LBLIEST;
};

// The accountant panel ("REGISTRO 0100").
struct AccountantLabels {
    QString LBLCONTABILISTA, LBLCPF_CONTADOR, LBLCNPJ_CONTABILIDADE, LBLCRC, LBLCEP_CONTADOR;
    QString LBLENDERECO_CONTADOR, LBLNRCONTADOR, LBLCOMPLCONTADOR, LBLBAIRRO_CONTADOR;
    QString LBLcMun_Contador, LBLCIDADE_CONTADOR, LBLFONECONTADOR, LBLFAXCONTADOR, LBLEMAILCONTADOR;
};

// The segment indicators of the generation frame: which of them is visible.
struct SegmentFlags {
    bool combustivel = false;  // LBLCOMBUSTIVEL
    bool medicamento = false;  // LBLMEDICAMENTO
    bool armas = false;        // LBLARMAS
    bool veiculo = false;      // LBLVeiculo
    bool usina = false;        // LBLUSINA
};

// Where the block 0 stagings of the two generators differ.
struct Block0Options {
    // A source row without its key (participant code of 0150, unit of 0190, item code of 0200) is
    // left out before the duplicate look-up (the menu generator); otherwise it is staged each time.
    bool leaveOutRowsWithoutKey = false;
    // What an item is staged once per: the product code (CODPROD) or its item code (COD_ITEM).
    enum class ItemKey { CODPROD, COD_ITEM };
    ItemKey itemKey = ItemKey::CODPROD;
    // 0206 is staged while the fuel segment is shown; the menu generator never stages it.
    bool fuelCodes = true;
    // The C114 document number: the register's counter nCOO of the reference (first generator) or
    // the reference's NUM_DOC (menu generator).
    enum class C114Number { nCOO, NUM_DOC };
    C114Number c114Number = C114Number::nCOO;
    // The C170 rates in percent (ALIQ_IPI, ALIQ_PIS_P, ALIQ_COFINS_P): the item's (first
    // generator) or the item's SPED values' (menu generator; the PIS and COFINS rates the item's
    // own where its SPED values hold none, so that each contribution is written whole).
    bool itemSpedRates = false;
    // C195 and C197: a document without observations (adjustments) stages one all-Null row (first
    // generator) or none (menu generator).
    bool rowsWithoutObservations = true;
};

// An ICMS obligation as the installation's settings list it for E116 (confvel_fiscal_sped_obrigacao):
// in a state (UF), of an obligation code (COD_OR), under the state's revenue code, due on a day of the
// month after the period.
struct ObligationSetting {
    QString UF;
    QString COD_OR;
    QString COD_REC;
    int DIA_VCTO = 0;
};

struct GenerationInput {
    // The chosen assessment period (LBLnAEF, LBLDTINICIO, LBLDTFIM).
    qint64 nAEF = 0;
    QDate DT_INI;
    QDate DT_FIN;

    QString LBLVERSAO;      // layout version text shown on the screen
    QString LBLFINALIDADE;  // "0" or "1"
    QString LBLPERFIL;      // "A", "B" or "C"
    QString LBLATIVIDADE;   // activity indicator

    qint64 companyCode = 0;     // LBLCODEMPRESA, the company key cRS
    qint64 accountantCode = 0;  // LBLCODCONTADOR
    EntityLabels entity;
    AccountantLabels accountant;
    SegmentFlags segments;
    // The document-model flags by model code ("01", "55", "57" ...): true for "S".
    std::map<QString, bool> FLAG_MODELO;
    QString SEGMENTO_CONTRIBUINTE;  // nothing assigns it; kept so the segment records stay reachable

    // CMBARQUIVO: the bookkept-stock table of the period, quoted as its list row spells it, where the
    // generator asks for one (the menu generator's K200 copies it); empty otherwise.
    QString stockTable;

    // The installation's ICMS obligation settings, every state's (E116 takes the company's state's).
    std::vector<ObligationSetting> obligations;

    // How this generator stages block 0 (its profile's options).
    Block0Options block0;

    // Runs a procedure that a staging routine calls (the item details of 0200, the stock counts of
    // K200) under that procedure's own handler, where the screen gives it one; unset, or without
    // one, the procedure runs as part of its caller.
    std::function<void(const char* routine, const std::function<void()>& body)> called;
    // A procedure run ahead of its turn with its ranges (StepProcedure::rangesAhead): where the
    // transactions of its side-by-side work wait, uncommitted, to be committed at its turn with its
    // own; owned by the run's entry for it. None: that work commits when it is done.
    db::DeferredCommits* commitsAtTurn = nullptr;

    QString folder;           // LBLARQUIVO: the chosen folder of the text file
    qint64 userCode = 0;      // the logged-in user (LBLCUS of the main window)
    qint64 installation = 0;  // the installation code (cRSS)
    QDate workingDate;        // DATA_SISTEMA
};

// A procedure called by a staging routine, as the input says it runs.
inline void callProcedure(const GenerationInput& in, const char* routine, const std::function<void()>& body) {
    if (in.called)
        in.called(routine, body);
    else
        body();
}

}  // namespace vel::sped
