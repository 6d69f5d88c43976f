#include "sped/generator/data/block_e_staging.h"

#include "common/checks.h"
#include "common/decimal.h"
#include "sped/generator/data/staging_tables.h"

namespace vel::sped {

namespace {

const QString kTitle = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

db::Param displayDate(const QDate& d) {
    return d.isValid() ? db::Param(FORMATAR_DATA(d)) : db::Param();
}

db::Param amount(const Decimal& v) {
    return db::Param::decimal(v.toString());
}

void insert(db::Connection& sped, std::initializer_list<const StagedRows*> tables) {
    db::Transaction tx(sped);
    for (const StagedRows* t : tables) t->insertInto(sped);
    tx.commit();
}

// What the staged records add up to, read in one statement: the ICMS of the file's own analytic
// records by direction (exits, CFOP 5, 6, 7, are debits; entries, CFOP 1, 2, 3, credits; a
// cancelled, denied or unused document counts nothing), the E111 adjustments by the kind their code
// names (its fourth character, for the ICMS's own assessment: a third character "0"), and whether
// any document adjustment (C197, D197) was staged. A sum without rows is 0.
struct StagedTotals {
    Decimal debits, credits;
    Decimal adjustments[6];  // by kind: 0 debits, 1 credit reversals, 2 credits, 3 debit reversals,
                             // 4 deductions, 5 special debits
    bool documentAdjustments = false;
};
StagedTotals stagedTotals(db::Connection& sped) {
    QStringList kinds;
    for (int k = 0; k < 6; ++k)
        kinds << QStringLiteral(
                     "SUM(IF(SUBSTRING(COD_AJ_APUR, 3, 1) = '0' AND SUBSTRING(COD_AJ_APUR, 4, 1) = "
                     "'%1', VL_AJ_APUR, NULL)) AS K%1")
                     .arg(k);
    const db::RecordSet rs = sped.query(
        QStringLiteral(
            "SELECT D.*, J.*, EXISTS (SELECT 1 FROM sped_fiscal_blococ_c197) OR EXISTS (SELECT 1 FROM "
            "sped_fiscal_blocod_d197) AS ADJ FROM (SELECT SUM(IF(LEFT(A.CFOP, 1) IN ('5', '6', '7'), "
            "A.VL_ICMS, NULL)) AS DEB, SUM(IF(LEFT(A.CFOP, 1) IN ('1', '2', '3'), A.VL_ICMS, NULL)) AS CRED "
            "FROM "
            "sped_fiscal_blococ_c190 A JOIN sped_fiscal_blococ_c100 D ON D.NR_0SPF = A.NR_0SPF WHERE "
            "COALESCE(D.COD_SIT, '0') + 0 NOT IN (2, 3, 4, 5)) D, (SELECT %1 FROM sped_fiscal_blocoe_e111) J")
            .arg(kinds.join(QStringLiteral(", "))));
    StagedTotals t;
    t.debits = Decimal::fromFieldOrZero(rs.field(0, 0));
    t.credits = Decimal::fromFieldOrZero(rs.field(0, 1));
    for (int k = 0; k < 6; ++k) t.adjustments[k] = Decimal::fromFieldOrZero(rs.field(0, 2 + k));
    t.documentAdjustments = rs.integer(0, QStringLiteral("ADJ")) != 0;
    return t;
}

// The assessment's amount as the books keep it (Null as 0) against the file's own.
Check disagreement(const char* field, const Decimal& books, const Decimal& file) {
    if (books == file) return std::nullopt;
    return Refusal{QStringLiteral("O SPED FISCAL NÃO FOI PREPARADO: NA APURAÇÃO DO PERÍODO, %1 É %2, MAS OS "
                                  "REGISTROS DO ARQUIVO SOMAM %3")
                       .arg(QLatin1String(field), books.toBrazilian(2), file.toBrazilian(2)),
                   kTitle, Icon::Exclamation};
}

}  // namespace

void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    StagedRows rows(QStringLiteral("sped_fiscal_blocoe_e100"), {"REG", "DT_INI", "DT_FIN", "ID_REG"});
    rows.add({"E100", displayDate(in.DT_INI), displayDate(in.DT_FIN), kAssessmentPeriodKey});
    insert(sped, {&rows});
}

Check GRAVAR_SPED_FISCAL_BLOCOE_E110(db::Connection& veldrano, db::Connection& sped,
                                     const GenerationInput& in) {
    const StagedTotals documents = stagedTotals(sped);
    const db::RecordSet books = veldrano.query(
        QStringLiteral(
            "SELECT VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, "
            "VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS FROM fiscal_arqlf_sped_e110 WHERE SIT_REG = 'E' AND "
            "nAEF = ? ORDER BY IDe110 LIMIT 1"),
        {in.nAEF});
    auto kept = [&books](const char* field) {
        return books.empty() ? Decimal()
                             : Decimal::fromFieldOrZero(books.field(0, QString::fromLatin1(field)));
    };
    // The file carries no adjustment record of its own (E111, C197, D197 come from other
    // applications): an adjustment the books keep without its records cannot be written.
    const Decimal* adjusted = documents.adjustments;
    const Decimal totAjDebitos = adjusted[0], estornosCred = adjusted[1], totAjCreditos = adjusted[2],
                  estornosDeb = adjusted[3], totDed = adjusted[4], debEsp = adjusted[5];
    const Decimal ajDebitos = documents.documentAdjustments ? kept("VL_AJ_DEBITOS") : Decimal();
    const Decimal ajCreditos = documents.documentAdjustments ? kept("VL_AJ_CREDITOS") : Decimal();
    if (!books.empty()) {
        const std::pair<const char*, Decimal> compared[] = {
            {"VL_TOT_DEBITOS", documents.debits}, {"VL_TOT_CREDITOS", documents.credits},
            {"VL_AJ_DEBITOS", ajDebitos},         {"VL_AJ_CREDITOS", ajCreditos},
            {"VL_TOT_AJ_DEBITOS", totAjDebitos},  {"VL_ESTORNOS_CRED", estornosCred},
            {"VL_TOT_AJ_CREDITOS", totAjCreditos}};
        for (const auto& [field, file] : compared)
            if (Check refused = disagreement(field, kept(field), file)) return refused;
    }

    // The derived amounts by their published formulas; no source keeps the previous period's
    // credit balance, so VL_SLD_CREDOR_ANT is 0.
    const Decimal creditBefore;
    const Decimal debit = documents.debits + ajDebitos + totAjDebitos + estornosCred;
    const Decimal credit = documents.credits + ajCreditos + totAjCreditos + estornosDeb + creditBefore;
    const Decimal balance = debit - credit;
    const Decimal apurado = balance.sign() > 0 ? balance : Decimal();
    const Decimal recolher = apurado - totDed;
    const Decimal transportar = balance.sign() < 0 ? -balance : Decimal();

    StagedRows e110(QStringLiteral("sped_fiscal_blocoe_e110"),
                    {"REG", "ID_REG", "ID_PAI", "VL_TOT_DEBITOS", "VL_AJ_DEBITOS", "VL_TOT_AJ_DEBITOS",
                     "VL_ESTORNOS_CRED", "VL_TOT_CREDITOS", "VL_AJ_CREDITOS", "VL_TOT_AJ_CREDITOS",
                     "VL_ESTORNOS_DEB", "VL_SLD_CREDOR_ANT", "VL_SLD_APURADO", "VL_TOT_DED",
                     "VL_ICMS_RECOLHER", "VL_SLD_CREDOR_TRANSPORTAR", "DEB_ESP"});
    constexpr qint64 kAssessmentKey = 1;
    e110.add({"E110", kAssessmentKey, kAssessmentPeriodKey, amount(documents.debits), amount(ajDebitos),
              amount(totAjDebitos), amount(estornosCred), amount(documents.credits), amount(ajCreditos),
              amount(totAjCreditos), amount(estornosDeb), amount(creditBefore), amount(apurado),
              amount(totDed), amount(recolher), amount(transportar), amount(debEsp)});
    // What is due is one obligation: the ICMS of the own operations ("000"), due on the last day
    // of the month after the period, under the revenue code of the ICMS of commerce.
    StagedRows e116(QStringLiteral("sped_fiscal_blocoe_e116"),
                    {"REG", "COD_OR", "VL_OR", "DT_VCTO", "COD_REC", "MES_REF", "ID_PAI"});
    const Decimal due = recolher + debEsp;
    if (due.sign() > 0 && in.DT_FIN.isValid()) {
        const QDate next = in.DT_FIN.addMonths(1);
        e116.add({"E116", "000", amount(due),
                  FORMATAR_DATA(QDate(next.year(), next.month(), next.daysInMonth())), kRevenueCode,
                  in.DT_FIN.toString(QStringLiteral("MMyyyy")), kAssessmentKey});
    }
    insert(sped, {&e110, &e116});
    return std::nullopt;
}

Check GERAR_BLOCOE(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in) {
    GRAVAR_SPED_FISCAL_BLOCOE_E100(veldrano, sped, in);
    return GRAVAR_SPED_FISCAL_BLOCOE_E110(veldrano, sped, in);
}

}  // namespace vel::sped
