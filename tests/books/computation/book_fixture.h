/*
 * Fills the test server's two databases with fixed rows and hands out connections to them.
 * loadBookFixture empties the tables and inserts the rows through the test server's own helper, so
 * it has to run before the code under test reads them, and running it again brings the same rows
 * back. That code then works through veldrano and confvel, which keep one connection each, or
 * through workstation, which opens a new one. The tests work out their expected amounts from these
 * rows, so a value changed here changes what they must expect.
 */
#pragma once

// A small company for the book and stock tests: its settings, two periods, three products, an own
// exit of three items, an entry from a normal-regime supplier and the lookups they need.
#include <QString>
#include <memory>

#include "common/db/database.h"
#include "support/test_db.h"

namespace vel::books::test {

inline const QString kVel = QStringLiteral("VELDRANO");
inline const QString kConf = QStringLiteral("CONFVEL");

// Open period 12 ("2612", IND_APUR 1); closed period 11 ("2611", IND_APUR 0).
constexpr int kOpenPeriod = 12;
constexpr int kClosedPeriod = 11;
// Own exit (model 55, stored in period 11) and supplier entry (period 12).
constexpr int kOwnExit = 900;
constexpr int kEntry = 501;

// The program's kept connection of VELDRANO, as the screens hand it to the data code.
inline db::Connection& veldrano() {
    // The static handle is made on the first call and lives until the program ends, so the
    // returned reference stays valid from one test to the next. confvel() does the same with its
    // own handle.
    static const db::Handle h = db::CONECTAR_BANCODADOS(kVel);
    return h.connection();
}

// The same for CONFVEL, where the installation's settings live.
inline db::Connection& confvel() {
    static const db::Handle h = db::CONECTAR_BANCODADOS(kConf);
    return h.connection();
}

// A connection of its own, as a second workstation has.
inline std::unique_ptr<db::Connection> workstation() {
    // The caller owns the result, and each call makes another connection, so a transaction or lock
    // held on it is separate from those of veldrano().
    auto& t = vel::test::testDb();
    return std::make_unique<db::Connection>(
        db::ConnectionSettings{t.server(), t.databaseName(kVel), t.user(), t.password()});
}

inline void loadBookFixture() {
    auto& db = vel::test::testDb();
    db.truncate(kConf, {QStringLiteral("CONFVEL_FISCAL"), QStringLiteral("confvel_fiscal_escrita_fiscal")});
    db.exec(kConf,
            QStringLiteral(
                "INSERT INTO CONFVEL_FISCAL (cRSS, cRT, PSCM, cTF, SIT_REG) VALUES (1, 3, 'N', 6, 'E')"));
    db.exec(kConf,
            QStringLiteral("INSERT INTO confvel_fiscal_escrita_fiscal (cRSS, IND_APUR, Cont_IPI, SIT_REG) "
                           "VALUES (1, 1, 'S', 'E')"));
    // Holds tables the run reads as well as tables it writes. Some tests count rows without a
    // WHERE, as in fiscal_arqsf_imposto_saida, so a table left out here could carry one test's
    // rows into the next one's counts.
    db.truncate(kVel, {QStringLiteral("fiscal_arqsf_aef"),
                       QStringLiteral("fiscalztr_cst_icms"),
                       QStringLiteral("fiscalztr_cst_ipi"),
                       QStringLiteral("fiscalztr_cst_pis"),
                       QStringLiteral("fiscalztr_cst_cofins"),
                       QStringLiteral("SIS_PRODUTO"),
                       QStringLiteral("FISCAL_ARQLF"),
                       QStringLiteral("fiscal_arqlf_relnota"),
                       QStringLiteral("SIS_RS_FORNECEDOR_FISCAL"),
                       QStringLiteral("SIS_RS_FORNECEDOR"),
                       QStringLiteral("fiscal_arqsf"),
                       QStringLiteral("fiscal_arqsf_relnota"),
                       QStringLiteral("fiscal_arqsf_spedf_c100"),
                       QStringLiteral("fiscal_arqsf_relnota_spedf_c170"),
                       QStringLiteral("fiscal_arqsf_relnota_spedf_c190"),
                       QStringLiteral("fiscal_arqsf_relnota_spedf_c191"),
                       QStringLiteral("fiscal_arqsf_imposto"),
                       QStringLiteral("fiscal_arqsf_imposto_entrada"),
                       QStringLiteral("fiscal_arqsf_imposto_saida"),
                       QStringLiteral("fiscal_arqsf_mvestq"),
                       QStringLiteral("fiscal_arqsf_mvestq_arqpedido"),
                       QStringLiteral("fiscal_arqsf_estoque_escriturado"),
                       QStringLiteral("fiscal_arqsf_estoque_escriturado_mvestq"),
                       QStringLiteral("fiscalztr_tldf"),
                       QStringLiteral("fiscalztr_tlf_idtipo"),
                       QStringLiteral("fiscalztr_ofe"),
                       QStringLiteral("fiscal_arqlf_nfe_proprio"),
                       QStringLiteral("fiscal_arqlf_nfe_terceiro")});
    // The periods differ in IND_APUR and SPS, so a test can see which one was used: document 900
    // is stored under 11 but booked with 12, and its C170 rows must show IND_APUR 1.
    db.exec(kVel, QStringLiteral("INSERT INTO fiscal_arqsf_aef (nAEF, AAMM, IND_APUR, SPS, SIT_REG) VALUES "
                                 "(11, '2611', '0', 999, 'E'), (12, '2612', '1', 806, 'E')"));
    db.exec(
        kVel,
        QStringLiteral(
            "INSERT INTO fiscalztr_cst_icms (IDcstICMS, CST_ICMS) VALUES (1, '00'), (2, '40'), (3, '60')"));
    db.exec(kVel, QStringLiteral("INSERT INTO fiscalztr_cst_ipi (IDcstIPI, CST_IPI) VALUES (1, '50')"));
    db.exec(kVel, QStringLiteral("INSERT INTO fiscalztr_cst_pis (IDcstPIS, CST_PIS) VALUES (1, '01')"));
    db.exec(kVel,
            QStringLiteral("INSERT INTO fiscalztr_cst_cofins (IDcstCOFINS, CST_COFINS) VALUES (1, '01')"));
    // Item 3 of document 900 refers to CODPROD 99, which has no row here, so the tests cover an
    // item whose product is not found.
    db.exec(kVel,
            QStringLiteral(
                "INSERT INTO SIS_PRODUTO (CODPROD, CODIGO) VALUES (1, 'P-001'), (2, 'P-002'), (3, 'P-003')"));

    db.exec(kVel,
            QStringLiteral("INSERT INTO FISCAL_ARQLF (NR_FISCAL, IDF_EM, tpNf, IDmDF, IDtRS, CRS, OFE, TLDF, "
                           "nAEF, CNOP, CFOP, cPART, SIT_REG) VALUES "
                           "(900, 0, 1, 55, 1, 10, 41, 1, 11, 3, '5102', 'C-10', 'E'), "
                           "(501, 1, 0, 55, 4, 77, NULL, 0, 12, 5, '1102', 'F-77', 'E')"));
    // qTrib times vUnTrib gives vProd in each row, for example 10 x 100 = 1000, and the items of
    // 900 add up to 1000 + 500 + 200 = 1700, the total the tests pass in. Item 1 carries ICMS,
    // IPI, PIS and COFINS, item 2 ICMS alone, and item 3 no tax amounts but a dotted CFOP. The
    // entry's items hold 5102, while its header holds 1102.
    db.exec(
        kVel,
        QStringLiteral(
            "INSERT INTO fiscal_arqlf_relnota (IDpRnf, NR_FISCAL, ITEM, CODPROD, CFOP, IDcstICMS, vProd, "
            "vBC_ICMS, "
            "pICMS, vICMS, IDcstIPI, vBC_IPI, pIPI, vIPI, IDcstPIS, vBC_PIS, pPIS, vPis, IDcstCOFINS, "
            "vBC_COFINS, pCOFINS, vCOFINS, qTrib, uTRIB, vUnTrib, vDESC, infAdProd) VALUES "
            "(1, 900, 1, 1, '5102', 1, 1000, 1000, 18, 180, 1, 1000, 10, 100, 1, 1000, 1.65, 16.5, 1, "
            "1000, 7.6, 76, 10, 'UN', 100, NULL, 'D''ÁGUA'), "
            "(2, 900, 2, 2, '5102', 1, 500, 500, 18, 90, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, 5, 'UN', 100, 1.5, NULL), "
            "(3, 900, 3, 99, '5.102', 2, 200, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, 2, 'CX', 100, NULL, NULL), "
            "(11, 501, 1, 1, '5102', 1, 1000, 1000, 18, 180, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, 4, 'UN', 250, NULL, NULL), "
            "(12, 501, 2, 1, '5102', 1, 100, 100, 18, 18, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, 1, 'UN', 100, NULL, NULL)"));
    db.exec(kVel,
            QStringLiteral(
                "INSERT INTO SIS_RS_FORNECEDOR (CRS, IDtRS, RAZAO_SOCIAL) VALUES (77, 4, 'ACME LTDA')"));
    db.exec(kVel,
            QStringLiteral("INSERT INTO SIS_RS_FORNECEDOR_FISCAL (cRS, cRT, SIT_REG) VALUES (77, 3, 'E')"));
}

}  // namespace vel::books::test
