#include "books/computation/book_run.h"

#include "books/computation/book_step.h"
#include "common/checks.h"
#include "rules/tax_rules.h"

namespace vel::books {

namespace {

// The insert head of a table's listed columns, for Connection::insertRows.
QString insertHead(const char* table, const QStringList& columns) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES")
        .arg(QLatin1String(table), columns.join(QLatin1Char(',')));
}

template <class Row, class Values>
void insertAll(db::Connection& c, const char* table, const QStringList& columns, const std::vector<Row>& rows,
               Values values) {
    if (rows.empty()) return;
    db::Params flat;
    flat.reserve(rows.size() * static_cast<std::size_t>(columns.size()));
    for (const Row& r : rows) {
        db::Params v = values(r);
        flat.insert(flat.end(), std::make_move_iterator(v.begin()), std::make_move_iterator(v.end()));
    }
    c.insertRows(insertHead(table, columns), static_cast<int>(columns.size()), flat);
}

// Everything the run reads of the document, in one statement: the live document, its items in
// item order with their products and tax codes, and the IND_APUR of the screen's period.
const QString kDocumentItemsSql = QStringLiteral(
    "SELECT d.IDmDF, d.TLDF, d.IDF_EM, d.CNOP, d.OFE, "
    "(SELECT a.IND_APUR FROM fiscal_arqsf_aef a WHERE a.nAEF = ? LIMIT 1) "
    "AS IND_APUR_AEF, "
    "i.IDpRnf, i.ITEM, i.CFOP, i.vProd, i.pCredSN, i.vBC_ICMS, i.pICMS, i.pRedBC_ICMS, i.vICMS, i.OP_IST, "
    "i.vBC_ISTRet, i.pIST, i.vISTRet, i.vBC_IPI, i.pIPI, i.vIPI, i.cEnq, i.vUnid, i.qUnid, i.vBC_PIS, "
    "i.pPIS, "
    "i.vPIS, i.qBCProd_PIS, i.vBC_PISST, i.vPISST, i.vBC_COFINS, i.pCOFINS, i.vCOFINS, i.qBCProd_COFINS, "
    "i.vBC_COFINSST, i.vCOFINSST, i.vAbtNTrib, i.infAdProd, i.qTrib, i.uTrib, i.vUnTrib, i.vDesc, "
    "p.CODIGO, ci.CST_ICMS, cp.CST_IPI, cs.CST_PIS, cc.CST_COFINS "
    "FROM FISCAL_ARQLF d "
    "LEFT JOIN fiscal_arqlf_relnota i ON i.NR_FISCAL = d.NR_FISCAL "
    "LEFT JOIN sis_produto p ON p.CODPROD = i.CODPROD "
    "LEFT JOIN fiscalztr_cst_icms ci ON ci.IDcstICMS = i.IDcstICMS "
    "LEFT JOIN fiscalztr_cst_ipi cp ON cp.IDcstIPI = i.IDcstIPI "
    "LEFT JOIN fiscalztr_cst_pis cs ON cs.IDcstPIS = i.IDcstPIS "
    "LEFT JOIN fiscalztr_cst_cofins cc ON cc.IDcstCOFINS = i.IDcstCOFINS "
    "WHERE d.NR_FISCAL = ? AND d.SIT_REG = 'E' "
    "ORDER BY i.ITEM, i.IDpRnf");

struct DocumentItems {
    bool found = false;
    StoredDocument doc;
    Text indApur;
    std::vector<BookItem> items;
    std::vector<ItemDescription> descriptions;
};

DocumentItems readDocumentItems(db::Connection& c, qint64 nrFiscal, qint64 nAEF) {
    const db::RecordSet rs = c.query(kDocumentItemsSql, {nAEF, nrFiscal});
    DocumentItems out;
    if (rs.empty()) return out;
    out.found = true;
    out.doc.IDmDF = wholeField(rs, 0, "IDmDF");
    out.doc.TLDF = wholeField(rs, 0, "TLDF");
    out.doc.IDF_EM = wholeField(rs, 0, "IDF_EM");
    out.doc.CNOP = wholeField(rs, 0, "CNOP");
    out.indApur = textField(rs, 0, "IND_APUR_AEF");
    const Text ofe = textField(rs, 0, "OFE");
    for (int r = 0; r < rs.size(); ++r) {
        if (rs.isNull(r, "IDpRnf")) continue;  // the document alone: it has no items
        auto a = [&](const char* col) { return amountField(rs, r, QLatin1String(col)); };
        auto t = [&](const char* col) { return textField(rs, r, QLatin1String(col)); };
        BookItem it;
        it.IDpRnf = rs.integer(r, "IDpRnf");
        it.ITEM = wholeField(rs, r, "ITEM");
        it.CFOP = t("CFOP");
        it.vProd = a("vProd");
        it.pCredSN = a("pCredSN");
        it.vBC_ICMS = a("vBC_ICMS");
        it.pICMS = a("pICMS");
        it.pRedBC_ICMS = a("pRedBC_ICMS");
        it.vICMS = a("vICMS");
        it.OP_IST = t("OP_IST");
        it.vBC_ISTRet = a("vBC_ISTRet");
        it.pIST = a("pIST");
        it.vISTRet = a("vISTRet");
        it.vBC_IPI = a("vBC_IPI");
        it.pIPI = a("pIPI");
        it.vIPI = a("vIPI");
        it.cEnq = t("cEnq");
        it.vUnid = a("vUnid");
        it.qUnid = a("qUnid");
        it.vBC_PIS = a("vBC_PIS");
        it.pPIS = a("pPIS");
        it.vPIS = a("vPIS");
        it.qBCProd_PIS = a("qBCProd_PIS");
        it.vBC_PISST = a("vBC_PISST");
        it.vPISST = a("vPISST");
        it.vBC_COFINS = a("vBC_COFINS");
        it.pCOFINS = a("pCOFINS");
        it.vCOFINS = a("vCOFINS");
        it.qBCProd_COFINS = a("qBCProd_COFINS");
        it.vBC_COFINSST = a("vBC_COFINSST");
        it.vCOFINSST = a("vCOFINSST");
        it.vAbtNTrib = a("vAbtNTrib");
        it.TLDF = out.doc.TLDF;
        it.OFE = ofe;
        it.CST_ICMS = t("CST_ICMS");
        it.CST_IPI = t("CST_IPI");
        it.CST_PIS = t("CST_PIS");
        it.CST_COFINS = t("CST_COFINS");

        ItemDescription d;
        d.ITEM = it.ITEM;
        d.CODIGO = t("CODIGO");
        d.infAdProd = t("infAdProd");
        d.qTrib = a("qTrib");
        d.uTrib = t("uTrib");
        d.vUnTrib = a("vUnTrib");
        d.vDesc = a("vDesc");
        d.cEnq = it.cEnq;
        d.CST_ICMS = it.CST_ICMS;
        d.CST_IPI = it.CST_IPI;
        d.CST_PIS = it.CST_PIS;
        d.CST_COFINS = it.CST_COFINS;
        out.items.push_back(std::move(it));
        out.descriptions.push_back(std::move(d));
    }
    return out;
}

}  // namespace

BookSettings readBookSettings(db::Connection& confvel, qint64 cRSS) {
    BookSettings s;
    const db::RecordSet fiscal = confvel.query(
        QStringLiteral("SELECT CRT, cTF, PSCM FROM confvel_fiscal WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
        {cRSS});
    // A missing or Null setting reads as 0, or as "N" for a yes-or-no one.
    auto flag = [](const db::RecordSet& rs, const char* column) {
        return rs.empty() || rs.isNull(0, column) ? QStringLiteral("N") : rs.text(0, column);
    };
    if (!fiscal.empty()) {
        s.CRT = fiscal.integer(0, "CRT");
        s.cTF = fiscal.integer(0, "cTF");
    }
    s.PSCM = flag(fiscal, "PSCM");
    const db::RecordSet books = confvel.query(
        QStringLiteral(
            "SELECT Cont_IPI FROM confvel_fiscal_escrita_fiscal WHERE cRSS = ? AND SIT_REG = 'E' LIMIT 1"),
        {cRSS});
    s.Cont_IPI = flag(books, "Cont_IPI");
    return s;
}

void replaceBookLines(db::Connection& c, qint64 nrFiscal, const std::vector<BookLine>& lines) {
    c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_relnota WHERE NR_FISCAL = ?"), {nrFiscal});
    insertAll(c, "fiscal_arqsf_relnota", bookLineColumns(), lines, bookLineValues);
}

void replaceC100(db::Connection& c, qint64 nrFiscal, const C100Row* row) {
    c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_spedf_c100 WHERE NR_FISCAL = ?"), {nrFiscal});
    if (row) insertAll(c, "fiscal_arqsf_spedf_c100", c100Columns(), std::vector<C100Row>{*row}, c100Values);
}

void replaceC170(db::Connection& c, qint64 nrFiscal, const std::vector<C170Row>& rows) {
    c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_relnota_spedf_c170 WHERE NR_FISCAL = ?"), {nrFiscal});
    insertAll(c, "fiscal_arqsf_relnota_spedf_c170", c170Columns(), rows, c170Values);
}

void replaceC190C191(db::Connection& c, qint64 nrFiscal, const C190Records& records) {
    c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_relnota_spedf_c190 WHERE NR_FISCAL = ?"), {nrFiscal});
    c.execute(QStringLiteral("DELETE FROM fiscal_arqsf_relnota_spedf_c191 WHERE NR_FISCAL = ?"), {nrFiscal});
    insertAll(c, "fiscal_arqsf_relnota_spedf_c190", c190Columns(), records.c190, c190Values);
    insertAll(c, "fiscal_arqsf_relnota_spedf_c191", c191Columns(), records.c191, c191Values);
}

qint64 replaceTaxSummary(db::Connection& c, const TaxSummary& s) {
    // Every summary of the document goes with its totals, so none is left without its head.
    step("T-0756-00058", "GRAVAR_FISCAL_ARQSF_IMPOSTO", [&] {
        c.execute(QStringLiteral("DELETE i, e, s FROM fiscal_arqsf_imposto i "
                                 "LEFT JOIN fiscal_arqsf_imposto_entrada e ON e.nLFI = i.nLFI "
                                 "LEFT JOIN fiscal_arqsf_imposto_saida s ON s.nLFI = i.nLFI "
                                 "WHERE i.NR_FISCAL = ?"),
                  {s.NR_FISCAL});
        c.execute(
            QStringLiteral("INSERT INTO fiscal_arqsf_imposto (nAEF, NR_FISCAL, PR_NFSe, PSE, CUS, DT_EM, "
                           "HR_EM, SPS, SIT_REG) VALUES (?, ?, 0, ?, ?, ?, ?, 663, 'E')"),
            {param(s.nAEF), s.NR_FISCAL, param(s.PSE), param(s.CUS),
             s.DT_EM.isEmpty() ? db::Param() : db::Param(s.DT_EM), s.HR_EM});
    });
    const qint64 nLFI = step("T-0756-00058", "GRAVAR_FISCAL_ARQSF_IMPOSTO", [&] { return c.lastInsertId(); });
    if (s.kind == SummaryKind::None) return nLFI;
    const bool entry = s.kind == SummaryKind::Entry;
    const SummaryTotals& t = s.totals;
    auto write = [&] {
        const QStringList& columns = entry ? entryTotalsColumns() : exitTotalsColumns();
        c.insertRows(
            insertHead(entry ? "fiscal_arqsf_imposto_entrada" : "fiscal_arqsf_imposto_saida", columns),
            static_cast<int>(columns.size()),
            {nLFI, entry ? kEntryKindCode : s.kindCode, param(t.contabil), param(t.bcIcms), param(t.icms),
             param(t.icmsOp), param(t.icmsSn), param(t.bcIpi), param(t.ipi), param(t.bcPis), param(t.pis),
             param(t.bcCofins), param(t.cofins), QStringLiteral("E")});
    };
    if (entry)
        step("T-0756-00059", "GRAVAR_FISCAL_ARQSF_IMPOSTO_ENTRADA", write);
    else
        step("T-0756-00060", "GRAVAR_FISCAL_ARQSF_IMPOSTO_SAIDA", write);
    return nLFI;
}

EscritaFiscalResult runEscritaFiscal(db::Connection& c, db::Connection& confvel, const EscritaFiscalInput& in,
                                     const EscritaFiscalSteps& steps) {
    static constexpr const char* kRunCode = "T-0756-00054";
    static constexpr const char* kRunRoutine = "BTESCRITAFISCAL_Click";
    static constexpr const char* kLinesCode = "T-0756-00049";
    static constexpr const char* kLinesRoutine = "GRAVAR_FISCAL_ARQSF_RELNOTA";

    const BookDocument& doc = in.document;
    EscritaFiscalResult result;
    result.labels.LBLIDtRMERC = doc.LBLIDtRMERC;
    result.labels.LBLTE = doc.LBLTE;
    result.labels.LBLOFE = doc.LBLOFE;
    result.labels.LBLCFOP = doc.LBLCFOP;

    // Both keys are checked before anything is read or written: every step deletes by them.
    const Whole nr = doc.NR_FISCAL;
    if (!nr) return result;
    const Whole nAEF = doc.nAEF;
    if (!nAEF) {
        result.outcome = RunOutcome::NoPeriod;
        return result;
    }

    // The settings live in another database: they are read before the transaction begins.
    const BookSettings settings =
        step(kLinesCode, kLinesRoutine, [&] { return readBookSettings(confvel, in.cRSS); });

    db::Transaction tx(c);

    const DocumentItems d = step(kLinesCode, kLinesRoutine, [&] { return readDocumentItems(c, *nr, *nAEF); });
    if (!d.found) return result;  // rolled back: nothing was written

    // The party's regime is read on this same connection, so it sees what the transaction sees.
    const qint64 regime = step(kLinesCode, kLinesRoutine, [&]() -> qint64 {
        if (isOwnIssue(doc)) return settings.CRT;
        return OBTER_REGIME_TRIBUTARIO(c, doc.IDtRS.value_or(0), doc.cRS.value_or(0));
    });

    step(kRunCode, kRunRoutine, [&] {
        if (steps.writeBookHeader) steps.writeBookHeader(c);
    });

    const BookComputation comp = computeBookLines(doc, settings, regime, d.items);
    step(kLinesCode, kLinesRoutine, [&] { replaceBookLines(c, *nr, comp.lines); });

    const QString date = toSqlDate(in.workingDate);
    const QString time = clockNow();
    const Whole cus = in.CUS;
    step("T-0756-00057", "GRAVAR_FISCAL_ARQSF_SPEDF_C100", [&] {
        const C100Row row = buildC100(nr, in.totals, comp.lines, cus, date, time);
        replaceC100(c, *nr, c100ModelWritten(in.LBLIDmDF, d.doc) ? &row : nullptr);
    });

    const std::vector<C170Row> c170 = buildC170(nr, nAEF, d.indApur, d.doc, d.descriptions, comp.lines);
    step("T-0756-00055", "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C170 ", [&] { replaceC170(c, *nr, c170); });

    const C190Records c190 = groupC190(c170, nAEF, in.LBLIDmDF);
    step("T-0756-00056", "GRAVAR_FISCAL_ARQSF_RELNOTA_SPEDF_C190_C191",
         [&] { replaceC190C191(c, *nr, c190); });

    TaxSummary s;
    s.nAEF = nAEF;
    s.NR_FISCAL = *nr;
    s.PSE = in.PSE;
    s.CUS = cus;
    s.DT_EM = date;
    s.HR_EM = time;
    s.kind = summaryKind(doc.LBLTLDF);
    s.kindCode = exitKindCode(in.IDtOFE);
    s.totals = sumTotals(comp.lines, s.kind);
    const qint64 nLFI = replaceTaxSummary(c, s);

    step(kRunCode, kRunRoutine, [&] {
        if (steps.writeBookFields) steps.writeBookFields(c, comp.labels);
        tx.commit();
    });

    result.outcome = RunOutcome::Written;
    result.labels = comp.labels;
    result.nLFI = nLFI;
    result.bookLines = static_cast<qint64>(comp.lines.size());
    result.c170Rows = static_cast<qint64>(c170.size());
    result.c190Rows = static_cast<qint64>(c190.c190.size());
    return result;
}

}  // namespace vel::books
