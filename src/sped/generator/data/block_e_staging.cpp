#include "sped/generator/data/block_e_staging.h"

#include <memory>
#include <optional>
#include <vector>

#include "common/checks.h"
#include "common/db/side_sessions.h"
#include "common/decimal.h"
#include "sped/generator/data/block_writers.h"
#include "sped/generator/data/efd_records.h"
#include "sped/generator/data/session_budget.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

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

// The analytic records the file carries, each row as its CFOP, its ICMS as the file writes it (V) and
// its document's situation (S; Null where its record has none): C190 under its C100, the other
// block C groups' under their parent row, block D's with the record its writer puts them under. With
// `c190` false, every record but C190; with `c190` true, C190 alone, its rows those of `c190Range`
// (a condition on its row A).
QString analyticRows(const GenerationInput& in, bool c190, const QString& c190Range = QString()) {
    static const char* const codes[] = {"C190", "C320", "C390", "C490", "C850", "C890", "D190",
                                        "D300", "D390", "D410", "D590", "D690", "D696"};
    const EfdRecordTable& table = EfdRecordTable::instance();
    const QStringList blockD = blockDRecords(in);
    QStringList parts;
    for (const char* code : codes) {
        const EfdRecord& r = table.record(QString::fromLatin1(code));
        if (r.stagingTable.isEmpty() || (r.block == QLatin1Char('D') && !blockD.contains(r.code))) continue;
        if ((r.code == QLatin1String("C190")) != c190) continue;
        const EfdRecord* parent = r.level > 2 ? &table.record(r.parent) : nullptr;
        const bool situated = parent && parent->situationField >= 0;
        QString join;
        // A range of C190 is read from its own keys, each row's document looked up by its index: left
        // to the statistics of tables just filled, a plan read every document for each range.
        if (r.code == QLatin1String("C190"))
            join = c190Range.isEmpty()
                       ? QStringLiteral(" JOIN sped_fiscal_blococ_c100 P ON P.NR_0SPF = A.NR_0SPF")
                       : QStringLiteral(
                             " STRAIGHT_JOIN sped_fiscal_blococ_c100 P FORCE INDEX (ix_nr_0spf) ON "
                             "P.NR_0SPF = A.NR_0SPF");
        else if (parent && r.block == QLatin1Char('C'))  // a group's child is written under its parent only
            join = SqlText(" JOIN {parent} P ON P.ID_SPED = A.ID_PAI")
                       .set("parent", parent->stagingTable)
                       .text();
        else if (situated)  // block D writes a child without its parent under the last parent
            join = SqlText(" LEFT JOIN {parent} P ON P.ID_REG = A.ID_PAI")
                       .set("parent", parent->stagingTable)
                       .text();
        parts << SqlText(
                     "SELECT A.CFOP AS CFOP, ROUND(A.VL_ICMS, 2) AS V, {situation} AS S FROM {table} "
                     "A{join}{range}")
                     .set({{"situation", situated ? QStringLiteral("P.COD_SIT") : QStringLiteral("NULL")},
                           {"table", r.stagingTable},
                           {"join", join},
                           {"range", c190 && !c190Range.isEmpty() ? QStringLiteral(" WHERE ") + c190Range
                                                                  : QString()}})
                     .text();
    }
    // A union of nothing still answers the sums' one row.
    if (parts.isEmpty())
        return QStringLiteral("SELECT NULL AS CFOP, NULL AS V, NULL AS S FROM DUAL WHERE FALSE");
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The ICMS of analytic rows by direction (exits, CFOP 5, 6, 7, and 1605 are debits; entries, CFOP 1,
// 2, 3, and 5605 credits; a cancelled, denied, unused or extemporaneous document counts nothing), as
// DEB and CRED.
QString directionSums(const QString& rows) {
    return SqlText(
               "SELECT SUM(IF((LEFT(R.CFOP, 1) IN ('5', '6', '7') AND R.CFOP <> '5605') OR R.CFOP = '1605', "
               "R.V, NULL)) AS DEB, SUM(IF((LEFT(R.CFOP, 1) IN ('1', '2', '3') AND R.CFOP <> '1605') OR "
               "R.CFOP = '5605', R.V, NULL)) AS CRED FROM ({rows}) R WHERE "
               "COALESCE(R.S, '0') + 0 NOT IN (1, 2, 3, 4, 5, 7)")
        .set("rows", rows)
        .text();
}

// C190, a period's analytic rows by far, is summed by ranges of its keys side by side, a range on
// each session, none of fewer keys than this; a period with fewer sums them in the one statement.
// Tests make it small.
constexpr qint64 kLeastAnalyticRange = 2500;
qint64 leastAnalyticRange = kLeastAnalyticRange;

// The C190 sums by ranges on sessions beside `sped` (added here: the sums are exact), while `sped`
// sums the rest with `rest`; none when the rows are too few or the sessions cannot be had, and
// inside a transaction, whose rows the other sessions would not see.
struct DirectionTotals {
    Decimal debits, credits;
};
std::optional<DirectionTotals> c190BySessions(Run& run, db::Connection& sped, const GenerationInput& in,
                                              const std::function<void()>& rest) {
    if (sped.inTransaction()) return std::nullopt;
    const db::RecordSet span = sped.query(
        QStringLiteral("SELECT MIN(ID_SPED) AS LO, MAX(ID_SPED) AS HI FROM sped_fiscal_blococ_c190"));
    if (span.isNull(0, 0)) return std::nullopt;
    const qint64 lo = span.integer(0, QStringLiteral("LO")), hi = span.integer(0, QStringLiteral("HI"));
    const qint64 wanted = std::min<qint64>(kGenerationSessions, (hi - lo + 1) / leastAnalyticRange);
    if (wanted < 2) return std::nullopt;
    std::vector<std::unique_ptr<db::Connection>> sessions =
        run.sessions().borrow(sped, static_cast<int>(wanted));
    if (sessions.empty()) return std::nullopt;
    // As many ranges as the pool lent sessions.
    const qint64 ranges = static_cast<qint64>(sessions.size());
    const QString sums = directionSums(analyticRows(in, true, QStringLiteral("A.ID_SPED BETWEEN ? AND ?")));
    const qint64 width = (hi - lo + ranges) / ranges;
    std::vector<db::RecordSet> found(sessions.size());
    const Task ranged = run.executor().start([&] {
        run.executor().onParts(
            static_cast<int>(sessions.size()), static_cast<int>(sessions.size()), [&](int s, int p) {
                const qint64 from = lo + p * width;
                found[static_cast<std::size_t>(p)] = sessions[static_cast<std::size_t>(s)]->query(
                    sums, {from, std::min(hi, from + width - 1)});
            });
    });
    whileRunning(ranged, rest);
    DirectionTotals t;
    for (const db::RecordSet& rs : found) {
        t.debits += Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("DEB")));
        t.credits += Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("CRED")));
    }
    return t;
}

// What the staged records add up to, read in one statement (a large period's C190 by ranges beside
// it), each amount as the file writes it: the ICMS of the analytic records by direction
// (directionSums()), the C197 and D197 adjustments by the third character of their code, and the E111
// adjustments by the kind their code names (its fourth character, for the ICMS's own assessment: a third
// character "0"). A sum without rows is 0.
struct StagedTotals {
    Decimal debits, credits;
    Decimal documentDebits, documentCredits;  // VL_AJ_DEBITOS, VL_AJ_CREDITOS
    Decimal adjustments[6];  // by kind: 0 debits, 1 credit reversals, 2 credits, 3 debit reversals,
                             // 4 deductions, 5 special debits
};
StagedTotals stagedTotals(Run& run, db::Connection& sped, const GenerationInput& in) {
    QStringList kinds;
    for (int k = 0; k < 6; ++k)
        kinds << SqlText(
                     "SUM(IF(SUBSTRING(COD_AJ_APUR, 3, 1) = '0' AND SUBSTRING(COD_AJ_APUR, 4, 1) = "
                     "'{kind}', ROUND(VL_AJ_APUR, 2), NULL)) AS K{kind}")
                     .set("kind", k)
                     .text();
    // A C197 is written under its observation, which is written under its document. A row without a
    // code adds nothing, and one generator stages such a row for every document: it is left out before
    // its parents are looked up, each by its index. Asked whether a parent exists, the server would
    // join every observation to its document first (one generator stages one for every document);
    // left to join the two itself, it took the statistics of tables just filled for a plan that read
    // every document for each adjustment.
    const QString adjustments = QStringLiteral(
        "SELECT J.COD_AJ, J.VL_ICMS FROM sped_fiscal_blococ_c197 J WHERE J.COD_AJ IS NOT NULL AND (SELECT 1 "
        "FROM sped_fiscal_blococ_c195 O FORCE INDEX (ix_id_c195) WHERE O.ID_C195 = J.ID_C195 AND (SELECT 1 "
        "FROM sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_0spf) WHERE D.NR_0SPF = O.NR_0SPF LIMIT 1) IS NOT "
        "NULL LIMIT 1) IS NOT NULL UNION ALL SELECT COD_AJ, VL_ICMS FROM sped_fiscal_blocod_d197");
    // The analytic rows of every record, or of all but C190 while sessions beside sum C190's.
    const auto totals = [&](bool withC190) {
        const QString rows =
            withC190 ? analyticRows(in, true) + QStringLiteral(" UNION ALL ") + analyticRows(in, false)
                     : analyticRows(in, false);
        return sped.query(
            SqlText("SELECT R.*, A.*, J.* FROM ({sums}) R, (SELECT SUM(IF(SUBSTRING(A.COD_AJ, 3, 1) IN "
                    "('3', '4', '5'), ROUND(A.VL_ICMS, 2), NULL)) AS AJD, SUM(IF(SUBSTRING(A.COD_AJ, "
                    "3, 1) IN ('0', '1', '2'), ROUND(A.VL_ICMS, 2), NULL)) AS AJC FROM ({adjustments}) A) A, "
                    "(SELECT {kinds} FROM sped_fiscal_blocoe_e111) J")
                .set({{"sums", directionSums(rows)},
                      {"adjustments", adjustments},
                      {"kinds", kinds.join(QStringLiteral(", "))}})
                .text());
    };
    db::RecordSet rs;
    const std::optional<DirectionTotals> c190 = c190BySessions(run, sped, in, [&] { rs = totals(false); });
    if (!c190) rs = totals(true);
    StagedTotals t;
    t.debits = Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("DEB")));
    t.credits = Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("CRED")));
    if (c190) {
        t.debits += c190->debits;
        t.credits += c190->credits;
    }
    t.documentDebits = Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("AJD")));
    t.documentCredits = Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("AJC")));
    for (int k = 0; k < 6; ++k)
        t.adjustments[k] = Decimal::fromFieldOrZero(rs.field(0, QStringLiteral("K") + QString::number(k)));
    return t;
}

// The amounts of E110 in the order of its fields.
QStringList assessmentAmounts() {
    return {"VL_TOT_DEBITOS",
            "VL_AJ_DEBITOS",
            "VL_TOT_AJ_DEBITOS",
            "VL_ESTORNOS_CRED",
            "VL_TOT_CREDITOS",
            "VL_AJ_CREDITOS",
            "VL_TOT_AJ_CREDITOS",
            "VL_ESTORNOS_DEB",
            "VL_SLD_CREDOR_ANT",
            "VL_SLD_APURADO",
            "VL_TOT_DED",
            "VL_ICMS_RECOLHER",
            "VL_SLD_CREDOR_TRANSPORTAR",
            "DEB_ESP"};
}

// The assessment's amount as the books keep it (Null as 0) against the file's own, both as the file
// writes them.
Check disagreement(const char* field, const Decimal& books, const Decimal& file, const char* rule) {
    const Decimal kept = books.rounded(2, Rounding::HalfAwayFromZero);
    if (kept == file) return std::nullopt;
    return validationRefusal(
        QStringLiteral("NA APURAÇÃO DO PERÍODO, %1 É %2, MAS OS REGISTROS DO ARQUIVO SOMAM %3")
            .arg(QLatin1String(field), kept.toBrazilian(2), file.toBrazilian(2)),
        QStringLiteral("REGISTRO E110, CAMPO %1: %2").arg(QLatin1String(field), QString::fromUtf8(rule)));
}

// The credit the previous period's own file carried forward: the period that ends the day before
// this one starts, as "Gerar TXT" last wrote it. None when the program wrote no file of it.
std::optional<Decimal> previousAssessment(db::Connection& veldrano, const GenerationInput& in) {
    if (!in.DT_INI.isValid()) return std::nullopt;
    const db::RecordSet rs = veldrano.query(
        QStringLiteral(
            "SELECT VL_SLD_CREDOR_TRANSPORTAR FROM fiscal_sped_e110 WHERE DT_FIN = ? AND nAEF <> ? "
            "ORDER BY DT_GERACAO DESC, HR_GERACAO DESC LIMIT 1"),
        {in.DT_INI.addDays(-1), in.nAEF});
    if (rs.empty()) return std::nullopt;
    return Decimal::fromFieldOrZero(rs.field(0, 0));
}

// The installation's setting of the obligation in the company's state.
const ObligationSetting* obligationSetting(const GenerationInput& in, const QString& code) {
    const QString state = in.entity.LBLUF.trimmed().toUpper();
    for (const ObligationSetting& s : in.obligations)
        if (s.UF.trimmed().toUpper() == state && s.COD_OR.trimmed() == code) return &s;
    return nullptr;
}

}  // namespace

namespace detail {
void setLeastAnalyticRangeForTest(qint64 rows) {
    leastAnalyticRange = rows > 0 ? rows : kLeastAnalyticRange;
}
}  // namespace detail

void GRAVAR_SPED_FISCAL_BLOCOE_E100(db::Connection&, db::Connection& sped, const GenerationInput& in) {
    StagedRows rows(QStringLiteral("sped_fiscal_blocoe_e100"), {"REG", "DT_INI", "DT_FIN", "ID_REG"});
    rows.add({"E100", displayDate(in.DT_INI), displayDate(in.DT_FIN), kAssessmentPeriodKey});
    insert(sped, {&rows});
}

Check GRAVAR_SPED_FISCAL_BLOCOE_E110(Run& run, db::Connection& veldrano, db::Connection& sped,
                                     const GenerationInput& in, QStringList* notes) {
    const StagedTotals documents = stagedTotals(run, sped, in);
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
    // The file carries no adjustment record of its own (E111, C197, D197 come from the books and
    // other applications): an adjustment the books keep without its records cannot be written.
    const Decimal* adjusted = documents.adjustments;
    const Decimal totAjDebitos = adjusted[0], estornosCred = adjusted[1], totAjCreditos = adjusted[2],
                  estornosDeb = adjusted[3], totDed = adjusted[4], debEsp = adjusted[5];
    const Decimal ajDebitos = documents.documentDebits, ajCreditos = documents.documentCredits;
    if (!books.empty()) {
        struct Compared {
            const char* field;
            Decimal file;
            const char* rule;
        };
        const Compared compared[] = {
            {"VL_TOT_DEBITOS", documents.debits,
             "A SOMA DO VL_ICMS DOS REGISTROS ANALÍTICOS DAS SAÍDAS (C190, C320, C390, C490, C590, C690, "
             "C790, "
             "C850, C890, D190, D300, D390, D410, D590, D690, D696) E DA CFOP 1605, FORA A CFOP 5605 E OS "
             "DOCUMENTOS EXTEMPORÂNEOS (COD_SIT 01 E 07)"},
            {"VL_TOT_CREDITOS", documents.credits,
             "A SOMA DO VL_ICMS DOS REGISTROS C190, C590, D190 E D590 DAS ENTRADAS E DA CFOP 5605, FORA A "
             "CFOP 1605 E OS DOCUMENTOS EXTEMPORÂNEOS (COD_SIT 01 E 07)"},
            {"VL_AJ_DEBITOS", ajDebitos,
             "A SOMA DO VL_ICMS DOS REGISTROS C197 E D197 CUJO COD_AJ TEM 3, 4 OU 5 NO TERCEIRO CARACTERE"},
            {"VL_AJ_CREDITOS", ajCreditos,
             "A SOMA DO VL_ICMS DOS REGISTROS C197 E D197 CUJO COD_AJ TEM 0, 1 OU 2 NO TERCEIRO CARACTERE"},
            {"VL_TOT_AJ_DEBITOS", totAjDebitos,
             "A SOMA DO VL_AJ_APUR DOS REGISTROS E111 CUJO COD_AJ_APUR TEM 0 NO TERCEIRO CARACTERE E 0 NO "
             "QUARTO"},
            {"VL_ESTORNOS_CRED", estornosCred,
             "A SOMA DO VL_AJ_APUR DOS REGISTROS E111 CUJO COD_AJ_APUR TEM 0 NO TERCEIRO CARACTERE E 1 NO "
             "QUARTO"},
            {"VL_TOT_AJ_CREDITOS", totAjCreditos,
             "A SOMA DO VL_AJ_APUR DOS REGISTROS E111 CUJO COD_AJ_APUR TEM 0 NO TERCEIRO CARACTERE E 2 NO "
             "QUARTO"}};
        for (const Compared& c : compared)
            if (Check refused = disagreement(c.field, kept(c.field), c.file, c.rule)) return refused;
    }

    // The derived amounts by their published formulas, after the credit the previous period's file
    // carried forward.
    const std::optional<Decimal> previous = previousAssessment(veldrano, in);
    const Decimal creditBefore = previous.value_or(Decimal());
    if (!previous && notes)
        *notes
            << QStringLiteral(
                   "O SISTEMA NÃO GEROU O ARQUIVO DO PERÍODO ANTERIOR (TERMINADO EM %1): O SALDO CREDOR DO "
                   "PERÍODO ANTERIOR (E110 VL_SLD_CREDOR_ANT) FOI INFORMADO COMO 0,00")
                   .arg(FORMATAR_DATA(in.DT_INI.addDays(-1)));
    const Decimal debit = documents.debits + ajDebitos + totAjDebitos + estornosCred;
    const Decimal credit = documents.credits + ajCreditos + totAjCreditos + estornosDeb + creditBefore;
    const Decimal balance = debit - credit;
    const Decimal apurado = balance.sign() > 0 ? balance : Decimal();
    const Decimal recolher = apurado - totDed;
    const Decimal transportar = balance.sign() < 0 ? -balance : Decimal();

    StagedRows e110(QStringLiteral("sped_fiscal_blocoe_e110"),
                    QStringList{"REG", "ID_REG", "ID_PAI"} + assessmentAmounts());
    constexpr qint64 kAssessmentKey = 1;
    e110.add({"E110", kAssessmentKey, kAssessmentPeriodKey, amount(documents.debits), amount(ajDebitos),
              amount(totAjDebitos), amount(estornosCred), amount(documents.credits), amount(ajCreditos),
              amount(totAjCreditos), amount(estornosDeb), amount(creditBefore), amount(apurado),
              amount(totDed), amount(recolher), amount(transportar), amount(debEsp)});
    // What is due is one obligation: the ICMS of the own operations ("000"), under the revenue code
    // and due on the day of the month after the period that the installation sets for its state.
    StagedRows e116(QStringLiteral("sped_fiscal_blocoe_e116"),
                    {"REG", "COD_OR", "VL_OR", "DT_VCTO", "COD_REC", "MES_REF", "ID_PAI"});
    const Decimal due = recolher + debEsp;
    if (due.sign() > 0 && in.DT_FIN.isValid()) {
        const ObligationSetting* setting = obligationSetting(in, kOwnOperationsObligation);
        if (!setting || setting->COD_REC.trimmed().isEmpty() || setting->DIA_VCTO < 1 ||
            setting->DIA_VCTO > 31)
            // The revenue code is the state's own publication: the example names where it goes,
            // never a code the program would have to guess.
            return validationRefusal(
                QStringLiteral(
                    "HÁ ICMS A RECOLHER (%1), MAS A INSTALAÇÃO NÃO TEM A CONFIGURAÇÃO DA OBRIGAÇÃO "
                    "%2 DO ESTADO %3 COM O CÓDIGO DE RECEITA E O DIA DE VENCIMENTO "
                    "(confvel_fiscal_sped_obrigacao: UF, COD_OR, COD_REC, DIA_VCTO). CADASTRE NO BANCO "
                    "CONFVEL, TABELA confvel_fiscal_sped_obrigacao, UMA LINHA COM cRSS = %4 (A INSTALAÇÃO), "
                    "UF = '%3', COD_OR = '%2', COD_REC = O CÓDIGO DE RECEITA QUE O ESTADO PUBLICA PARA O "
                    "ICMS DAS OPERAÇÕES PRÓPRIAS, DIA_VCTO = O DIA DO VENCIMENTO NO MÊS SEGUINTE AO "
                    "PERÍODO (1 A 31) E SIT_REG = 'E'. EXEMPLO: INSERT INTO confvel_fiscal_sped_obrigacao "
                    "(cRSS, UF, COD_OR, COD_REC, DIA_VCTO, SIT_REG) VALUES (%4, '%3', '%2', "
                    "'<CÓDIGO DE RECEITA>', <DIA>, 'E'). VEJA NO README A SEÇÃO \"The ICMS obligation of "
                    "E116\".")
                    .arg(due.toBrazilian(2), kOwnOperationsObligation, in.entity.LBLUF.trimmed())
                    .arg(in.installation),
                QStringLiteral(
                    "REGISTRO E116: OBRIGATÓRIO QUANDO E110 VL_ICMS_RECOLHER + DEB_ESP É MAIOR QUE "
                    "0, COM COD_REC E DT_VCTO OBRIGATÓRIOS"));
        const QDate next = in.DT_FIN.addMonths(1);
        const QDate dueDay(next.year(), next.month(), std::min(setting->DIA_VCTO, next.daysInMonth()));
        e116.add({"E116", kOwnOperationsObligation, amount(due), FORMATAR_DATA(dueDay),
                  setting->COD_REC.trimmed(), in.DT_FIN.toString(QStringLiteral("MMyyyy")), kAssessmentKey});
    }
    insert(sped, {&e110, &e116});
    return std::nullopt;
}

Check GERAR_BLOCOE(Run& run, db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                   QStringList* notes) {
    GRAVAR_SPED_FISCAL_BLOCOE_E100(veldrano, sped, in);
    return GRAVAR_SPED_FISCAL_BLOCOE_E110(run, veldrano, sped, in, notes);
}

void recordWrittenAssessment(db::Connection& veldrano, db::Connection& sped, const GenerationInput& in,
                             const QString& timeOfIssue) {
    const QStringList columns = assessmentAmounts();
    // The writer prints the first staged row.
    const db::RecordSet e110 =
        sped.query(SqlText("SELECT {columns} FROM sped_fiscal_blocoe_e110 ORDER BY ID_SPED LIMIT 1")
                       .set("columns", columns.join(QStringLiteral(", ")))
                       .text());
    if (e110.empty() || in.nAEF <= 0 || !in.DT_INI.isValid() || !in.DT_FIN.isValid()) return;
    db::Params values{in.nAEF, in.DT_INI, in.DT_FIN};
    for (const QString& c : columns)
        values.push_back(
            amount(Decimal::fromFieldOrZero(e110.field(0, c)).rounded(2, Rounding::HalfAwayFromZero)));
    if (in.userCode > 0)
        values.emplace_back(in.userCode);
    else
        values.emplace_back();
    values.emplace_back(in.workingDate);  // Null when not valid
    values.emplace_back(timeOfIssue);
    veldrano.execute(
        SqlText("REPLACE INTO fiscal_sped_e110 (nAEF, DT_INI, DT_FIN, {columns}, CUS, DT_GERACAO, "
                "HR_GERACAO) VALUES ({values})")
            .set({{"columns", columns.join(QStringLiteral(", "))},
                  {"values", db::placeholders(values.size())}})
            .text(),
        values);
}

}  // namespace vel::sped
