#include "books/computation/period_adjustment.h"

#include <QSet>
#include <algorithm>
#include <map>

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "common/db/advisory_lock.h"
#include "common/db/key_slices.h"
#include "common/db/retried_transaction.h"
#include "common/party_types.h"
#include "common/typed_input.h"

namespace vel::books {

namespace {

const QString kEntryLaunch = QStringLiteral("0-DOCUMENTO DE ENTRADA");
const QString kNoParty = QStringLiteral("NÃO LOCALIZADO NO CADASTRO DE RAZAO");

// The party types whose names the books show, each with the type whose table it reads.
constexpr std::array<std::pair<int, int>, 20> kNamedPartyTypes{
    {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10},
     {11, 11}, {16, 16}, {17, 17}, {18, 17}, {23, 23}, {24, 24}, {25, 25}, {26, 26}, {28, 28}, {100, 100}}};

}  // namespace

// One optional join per party table and the expression that picks the name, built from the fixed
// map of party tables only.
const PartyNameSql& partyNameSql() {
    static const PartyNameSql pj = [] {
        std::map<QString, QStringList> typesByTable;
        for (const auto& [type, tableType] : kNamedPartyTypes)
            typesByTable[partyTable(tableType)] << QString::number(type);
        PartyNameSql out;
        QStringList names;
        int n = 0;
        for (const auto& [table, types] : typesByTable) {
            const QString alias = QStringLiteral("rs%1").arg(++n);
            out.joins += QStringLiteral(" LEFT JOIN %1 %2 ON d.IDtRS IN (%3) AND %2.CRS = d.CRS")
                             .arg(db::quoteIdentifier(table), alias, types.join(QLatin1Char(',')));
            names << alias + QStringLiteral(".RAZAO_SOCIAL");
        }
        out.name = QStringLiteral("COALESCE(%1)").arg(names.join(QLatin1Char(',')));
        return out;
    }();
    return pj;
}

namespace {

QString listSql(bool byPeriod) {
    return QStringLiteral(
               "SELECT t.LDF, ie.IDENTIFICAO_EMISSOR, d.tpNF, tt.TIPO_TLF, d.CFOP, d.NR_FISCAL, "
               "CASE d.IDF_EM WHEN 0 THEN np.NR_DF WHEN 1 THEN nt.NR_DF END AS NR_DF, "
               "CASE d.IDF_EM WHEN 0 THEN np.DT_DF WHEN 1 THEN nt.DT_DF END AS DT_DF, "
               "n.NATUREZA_OPERACAO, s.SITUACAO, ti.TIPO_RS, %1 AS RAZAO_SOCIAL, d.OFE, a.AAMM, "
               "f.NOME_FINNFe, "
               "d.vTotProd, d.vTotNF, d.vTotFRETE, d.vTotDESC, d.vTotOUTROS, d.DT_LDF, d.DT_VDF, o.IDtOFE, "
               "d.cPART "
               "FROM fiscal_arqlf d "
               "JOIN fiscalztr_tldf t ON t.TLDF = d.TLDF AND t.Estq_E = 'S' "
               "JOIN fiscal_arqsf sf ON sf.NR_FISCAL = d.NR_FISCAL "
               "JOIN fiscalztr_tlf_idtipo tt ON tt.IDtTLF = sf.IDtTLF AND tt.Estq_E = 'S' "
               "LEFT JOIN fiscalztr_idf_em ie ON ie.IDF_EM = d.IDF_EM "
               "LEFT JOIN fiscal_arqlf_nfe_proprio np ON d.IDF_EM = 0 AND np.NR_FISCAL = d.NR_FISCAL "
               "LEFT JOIN fiscal_arqlf_nfe_terceiro nt ON d.IDF_EM = 1 AND nt.NR_FISCAL = d.NR_FISCAL "
               "LEFT JOIN fiscalztr_natoperacao n ON n.CNOP = d.CNOP "
               "LEFT JOIN fiscalztr_sitdf s ON s.IDsitDF = d.IDsitDF "
               "LEFT JOIN SIS_RS_IDTIPO ti ON ti.IDtRS = d.IDtRS "
               "LEFT JOIN fiscal_arqsf_aef a ON a.nAEF = d.nAEF "
               "LEFT JOIN fiscalztr_nfe_finalidade f ON f.FinNFe = d.FinNFe "
               "LEFT JOIN fiscalztr_ofe o ON o.OFE = d.OFE"
               "%2 "
               "WHERE d.SIT_REG = 'E'%3")
        .arg(partyNameSql().name, partyNameSql().joins,
             byPeriod ? QStringLiteral(" AND d.nAEF = ?") : QString());
}

QString amountCell(const db::RecordSet& rs, int r, const char* column) {
    const Amount a = amountField(rs, r, QLatin1String(column));
    return a ? a->format(u"###,##0.00") : QString();
}

QString dateCell(const db::RecordSet& rs, int r, const char* column) {
    return toDisplayDate(rs.date(r, QLatin1String(column)));
}

}  // namespace

const std::array<PeriodListColumn, kPeriodListColumnCount> kPeriodListColumns{{
    {"AJUSTAR", 1000, true},
    {"TLDF", 2500, false},
    {"IDF_EM", 2000, false},
    {"TpNF", 500, false},
    {"IDtTLF", 5000, false},
    {"CFOP", 800, false},
    {"NR FISCAL", 1500, true},
    {"NOTA FISCAL", 1200, true},
    {"DATA NF", 1200, true},
    {"NATUREZA DE OPERAÇÃO", 5000, false},
    {"SITUAÇÃO DO DF", 2500, false},
    {"TIPO RAZAO", 1800, false},
    {"RAZAO SOCIAL", 4500, false},
    {"OFE", 1200, false},
    {"AAMM", 1000, true},
    {"FINALIDADE NFe", 2500, true},
    {"VL.TOT.PRODUTOS", 1200, false},
    {"VL.TOTAL NF", 1200, false},
    {"VL.FRETE", 1000, false},
    {"VL.DESC", 1000, false},
    {"VL.OUTROS", 1000, false},
    {"DT LDF", 1200, false},
    {"DT_VDF", 1200, false},
    {"IDtOFE", 1000, false},
}};

std::vector<PeriodChoice> periodChoices(db::Connection& c) {
    const db::RecordSet rs = c.query(
        QStringLiteral("SELECT AAMM, nAEF FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND AAMM IS NOT NULL "
                       "ORDER BY AAMM, nAEF"));
    std::vector<PeriodChoice> out;
    out.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r) out.push_back({rs.text(r, "AAMM"), rs.integer(r, "nAEF")});
    return out;
}

std::vector<PeriodListRow> periodAdjustmentList(db::Connection& c, const Whole& nAEF) {
    db::Params params;
    if (nAEF) params.push_back(*nAEF);
    const db::RecordSet rs = c.query(listSql(nAEF.has_value()), params);
    std::vector<PeriodListRow> out;
    out.reserve(static_cast<std::size_t>(rs.size()));
    for (int r = 0; r < rs.size(); ++r) {
        auto text = [&](const char* c) { return rs.text(r, QLatin1String(c)); };
        PeriodListRow row;
        QString nota;
        if (!rs.isNull(r, "NR_DF"))
            nota = QStringLiteral("%1").arg(rs.integer(r, "NR_DF"), 9, 10, QLatin1Char('0'));
        const QString party = rs.isNull(r, "RAZAO_SOCIAL") ? kNoParty : text("RAZAO_SOCIAL");
        row.cells = {QString(),
                     text("LDF"),
                     text("IDENTIFICAO_EMISSOR"),
                     text("tpNF"),
                     text("TIPO_TLF"),
                     text("CFOP"),
                     rs.isNull(r, "NR_FISCAL") ? QStringLiteral("0") : text("NR_FISCAL"),
                     nota,
                     dateCell(rs, r, "DT_DF"),
                     text("NATUREZA_OPERACAO"),
                     text("SITUACAO"),
                     text("TIPO_RS"),
                     party,
                     text("OFE"),
                     text("AAMM"),
                     text("NOME_FINNFe"),
                     amountCell(rs, r, "vTotProd"),
                     amountCell(rs, r, "vTotNF"),
                     amountCell(rs, r, "vTotFRETE"),
                     amountCell(rs, r, "vTotDESC"),
                     amountCell(rs, r, "vTotOUTROS"),
                     dateCell(rs, r, "DT_LDF"),
                     dateCell(rs, r, "DT_VDF"),
                     text("IDtOFE")};
        MovementInput& d = row.document;
        d.NR_FISCAL = wholeField(rs, r, "NR_FISCAL");
        d.NUM_DOC = wholeField(rs, r, "NR_DF");
        d.DT_DOC = rs.date(r, "DT_DF");
        d.EMITENTE = party;
        // The launch type as the list shows it: the first character of its caption.
        const auto launch = input::key(text("LDF").left(1), Refusal{});
        d.TLDF = launch ? *launch : std::nullopt;
        d.OFE = wholeField(rs, r, "OFE");
        d.IDtOFE = wholeField(rs, r, "IDtOFE");
        d.cPART = text("cPART");
        out.push_back(std::move(row));
    }
    return out;
}

Rgb periodRowColour(const QString& tldfCell) {
    return tldfCell == kEntryLaunch ? kEntryRowColour : kOtherRowColour;
}

MovementInput handOver(const PeriodListRow& row, const PeriodBatchInput& in) {
    MovementInput d = row.document;
    d.nAEF = in.nAEF;
    d.CUS = in.CUS;
    d.workingDate = in.workingDate;
    return d;
}

PeriodDeletion deletePeriodMovements(db::Connection& c, qint64 nAEF, qint64 openPeriod,
                                     const std::vector<qint64>& keep) {
    PeriodDeletion result;
    if (nAEF == openPeriod) {
        if (undoPeriodBookings(c, nAEF).unknown) {
            result.unrecordedBooking = true;
            return result;
        }
    } else {
        deleteUnbookedLinks(c, nAEF);
    }
    const QString items = QStringLiteral(
        "DELETE p FROM fiscal_arqsf_mvestq_arqpedido p JOIN fiscal_arqsf_mvestq m ON m.nMvEstq = p.nMvEstq "
        "WHERE m.SIT_REG = 'E' AND m.nAEF = ?");
    const QString headers = QStringLiteral("DELETE FROM fiscal_arqsf_mvestq WHERE nAEF = ?");
    if (keep.empty()) {
        c.execute(items, {nAEF});
        result.headers = c.execute(headers, {nAEF});
        return result;
    }
    // The movements kept may be as many as the period's bookings, more than one statement binds:
    // the others are named by their keys instead, a slice per statement, read from the period's
    // movements and held as the deletes would hold them.
    const QSet<qint64> kept(keep.begin(), keep.end());
    const db::RecordSet movements = c.query(
        QStringLiteral("SELECT nMvEstq FROM fiscal_arqsf_mvestq WHERE nAEF = ? ORDER BY nMvEstq FOR UPDATE"),
        {nAEF});
    db::Params gone;
    for (int r = 0; r < movements.size(); ++r)
        if (const qint64 k = movements.integer(r, "nMvEstq"); !kept.contains(k)) gone.emplace_back(k);
    const auto deleteNamed = [&](const QString& sql, const char* column) {
        return db::executeInSlices(gone, [&](const db::Params& slice) {
            db::Params params{nAEF};
            params.insert(params.end(), slice.begin(), slice.end());
            return c.execute(sql + QStringLiteral(" AND %1 IN (%2)")
                                       .arg(QLatin1String(column), db::placeholders(slice.size())),
                             params);
        });
    };
    deleteNamed(items, "m.nMvEstq");
    result.headers = deleteNamed(headers, "nMvEstq");
    return result;
}

QString supplierDefaultsMessage(qint64 verified, qint64 updated) {
    return QStringLiteral("Foram Verificados >> %1 Fornecedores , Items, Destes Foram Atualizados - %2")
        .arg(verified)
        .arg(updated);
}

namespace {

// The documents of the batch's list in its order, each handed over as the writers ask for it; a
// row not marked, or of no document number, reaches them without number and is passed over.
DocumentList markedDocuments(const PeriodBatchInput& in) {
    const std::size_t rows = in.rows ? in.rows->size() : 0;
    return {rows, [&in](std::size_t i) {
                MovementInput l;
                if (i < in.marked.size() && in.marked[i]) l = handOver((*in.rows)[i], in);
                if (l.NR_FISCAL.value_or(0) == 0) l.NR_FISCAL = std::nullopt;
                return l;
            }};
}

}  // namespace

PeriodBatchResult runPeriodAdjustment(db::Connection& c, const PeriodBatchInput& in) {
    PeriodBatchResult result;
    const bool moves = in.step == 1243 || in.step == 1244;
    const bool defaults = in.step == 1245;
    if (!moves && !defaults) return result;
    const Whole nAEF = in.nAEF;
    if (!nAEF) {
        result.outcome = BatchOutcome::NoPeriod;
        return result;
    }
    result.outcome = BatchOutcome::Done;

    // Each transaction below is run again when the server undoes it to end a deadlock with
    // another workstation; what it counts is counted anew in each run.
    if (defaults) {
        db::retryingDeadlocks(c, [&](db::Transaction& tx) {
            step("T-0756-00048", "AJUSTAR_REGRAS_BASICA", [&] {
                // A Null code never differs: SQL's Null comparisons leave such a row alone.
                const QString differs = QStringLiteral("(TLDF <> 0 OR IDF_EM <> 1 OR tpNF <> 1)");
                const db::RecordSet counts = c.query(
                    QStringLiteral(
                        "SELECT COUNT(*) AS VERIFICADOS, COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0) "
                        "AS ATUALIZADOS FROM fiscal_arqlf WHERE IDtRS = 4 AND nAEF = ?")
                        .arg(differs),
                    {*nAEF});
                result.verified = counts.integer(0, "VERIFICADOS");
                result.updated = counts.integer(0, "ATUALIZADOS");
                c.execute(QStringLiteral("UPDATE fiscal_arqlf SET IDF_EM = 1, TLDF = 0, TPnf = 1 "
                                         "WHERE SIT_REG = 'E' AND IDtRS = 4 AND nAEF = ? AND %1")
                              .arg(differs),
                          {*nAEF});
                tx.commit();
            });
        });
        result.countMessage = supplierDefaultsMessage(result.verified, result.updated);
        return result;
    }

    const auto wait = [&](const QString& text, int percent) {
        if (in.showWait) in.showWait(text, percent);
    };
    const auto refused = [&] {
        result = PeriodBatchResult{};
        result.outcome = BatchOutcome::PeriodBeingRebuilt;
        return result;
    };
    const DocumentList documents = markedDocuments(in);
    if (in.step == 1244) {
        // Held until the rebuild ends: "MvEstq" of one of the period's documents on another
        // workstation reads that the period is being rebuilt instead of waiting for its documents.
        const db::AdvisoryLock rebuilding = step("T-0756-00044", "BTEFETUARAJUSTE_Click", [&] {
            return db::AdvisoryLock(c, periodRebuildLockName(c, *nAEF));
        });
        if (!rebuilding.acquired()) return refused();
        // Deleted and rebuilt as one change: a failure leaves the period's movements whole. The
        // documents are locked before anything of the period's movements: "MvEstq" of one document
        // locks the document first and its movement after, so the rebuild takes them in that order
        // too, and in the order of their numbers, rather than meet it the other way round.
        const bool done = db::retryingDeadlocks(c, [&](db::Transaction& tx) {
            result.movementsWritten = 0;
            std::vector<KeptBookings> kept;
            std::vector<qint64> keep;
            // Locked once, for the deletion and the writers both.
            LiveDocuments written;
            wait(kWaitAjusteExcluindo, 10);
            step("T-0756-00045", "DELETAR_MVESTQ_AEF", [&] {
                written = lockLiveDocuments(c, documents);
                // Read once the documents are held, as each writer below reads it again.
                result.openPeriod = openPeriodNumber(c);
                // Bookings made while the period was open stay in the booked stock: their
                // movement stays too where the rebuild writes none for its document.
                if (*nAEF != result.openPeriod) kept = keptBookings(c, *nAEF);
                for (const KeptBookings& k : kept)
                    if (!k.NR_FISCAL || !written.contains(*k.NR_FISCAL)) keep.push_back(k.nMvEstq);
            });
            const PeriodDeletion deleted = step("T-0756-00045", "DELETAR_MVESTQ_AEF", [&] {
                return deletePeriodMovements(c, *nAEF, result.openPeriod, keep);
            });
            if (deleted.unrecordedBooking) return false;  // rolled back: nothing changed
            result.headersDeleted = deleted.headers;
            wait(kWaitAjusteGravando, 40);
            result.movementsWritten = writeStockMovementsInPasses(c, documents, written);
            step("T-0756-00045", "DELETAR_MVESTQ_AEF", [&] { moveKeptBookings(c, *nAEF, kept); });
            wait(kWaitAjusteConcluindo, 90);
            step("T-0756-00044", "BTEFETUARAJUSTE_Click", [&] { tx.commit(); });
            return true;
        });
        if (!done) {
            result = PeriodBatchResult{};
            result.outcome = BatchOutcome::UnrecordedBooking;
            return result;
        }
    } else {
        for (std::size_t i = 0; i < documents.size; ++i) {
            const MovementInput l = documents.at(i);
            if (!l.NR_FISCAL) continue;
            const MovementResult r = recordStockMovement(c, l);
            // Another workstation began the rebuild of the period: the rest is its to write.
            if (r.periodBeingRebuilt) return refused();
            if (r.headerWritten) ++result.movementsWritten;
        }
        step("T-0756-00044", "BTEFETUARAJUSTE_Click", [&] { result.openPeriod = openPeriodNumber(c); });
    }
    result.showPeriodMessage = in.nAEF != result.openPeriod;
    return result;
}

}  // namespace vel::books
