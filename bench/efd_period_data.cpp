#include "efd_period_data.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace vel::bench {

namespace {

constexpr int kProducts = 500;
constexpr int kParticipants = 200;
// The chart of accounts' account of the goods bought and sold.
constexpr int kStockAccount = 1103001;

// One table's rows, inserted in one transaction with multi-row statements.
class Batch {
  public:
    Batch(QString table, QStringList columns) : table_(std::move(table)), columns_(std::move(columns)) {}
    void add(db::Params row) {
        values_.insert(values_.end(), std::make_move_iterator(row.begin()),
                       std::make_move_iterator(row.end()));
        ++rows_;
    }
    qint64 flush(db::Connection& c) {
        if (rows_ == 0) return 0;
        db::Transaction tx(c);
        c.insertRows(QStringLiteral("INSERT INTO %1 (%2) VALUES").arg(table_, columns_.join(',')),
                     static_cast<int>(columns_.size()), values_,
                     std::max(1, 8000 / static_cast<int>(columns_.size())));
        tx.commit();
        const qint64 n = rows_;
        values_.clear();
        rows_ = 0;
        return n;
    }
    qint64 size() const { return rows_; }

  private:
    QString table_;
    QStringList columns_;
    db::Params values_;
    qint64 rows_ = 0;
};

QString money(qint64 cents) {
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The check digit of a CNPJ or an access key: the digits weighted 2 to 9 from the right, modulo 11.
int checkDigit(const QString& digits) {
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * static_cast<int>((digits.size() - 1 - i) % 8 + 2);
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// A CNPJ of the twelve digits `base` (root and branch) with its two check digits.
QString cnpj(qint64 base) {
    QString digits = QStringLiteral("%1").arg(base, 12, 10, QLatin1Char('0'));
    for (int i = 0; i < 2; ++i) digits += QString::number(checkDigit(digits));
    return digits;
}

// A registration of Sao Paulo: eight digits, a check digit, three digits of order (the last two of
// `root`'s ten digits and the second check digit), as the state computes them.
QString spRegistration(qint64 root) {
    auto weighted = [](const QString& d, std::initializer_list<int> weights) {
        int sum = 0, i = 0;
        for (const int w : weights) sum += d[i++].digitValue() * w;
        return sum % 11 % 10;
    };
    QString d = QStringLiteral("%1").arg(root / 100, 8, 10, QLatin1Char('0'));
    d += QString::number(weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}));
    d += QStringLiteral("%1").arg(root % 100, 2, 10, QLatin1Char('0'));
    d += QString::number(weighted(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d;
}

// The access key of an NF-e of series 1 issued in December 2026 in Sao Paulo by `issuer`, with its
// number, form of issue 1 and check digit, as the receiver reads it against the document.
QString accessKey(const QString& issuer, qint64 number, int month) {
    const QString key = QStringLiteral("3526%1").arg(month, 2, 10, QLatin1Char('0')) + issuer +
                        QStringLiteral("55001") + QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0')) +
                        QLatin1Char('1') +
                        QStringLiteral("%1").arg(number % 100000000, 8, 10, QLatin1Char('0'));
    return key + QString::number(checkDigit(key));
}

// The benchmark company's CNPJ, as its panel gives it, and each participant's.
const QString kCompanyCnpj = QStringLiteral("11222333000181");
QString participantCnpj(int p) {
    return cnpj(100000000001LL + p * 10000LL);
}

}  // namespace

EfdPeriodSize efdPeriodSize(int argc, char** argv) {
    EfdPeriodSize s;
    const char* fromEnv = std::getenv("VELDRANO_BENCH_DOCUMENTS");
    if (argc > 1)
        s.documents = std::atoi(argv[1]);
    else if (fromEnv)
        s.documents = std::atoi(fromEnv);
    if (s.documents <= 0) s.documents = 50000;
    return s;
}

EfdPeriodRows writeEfdPeriod(db::Connection& c, const EfdPeriodSize& size) {
    EfdPeriodRows out;
    const qint64 period = size.nAEF;

    // As in a real installation, the item lines carry neither SPED item type nor description nor NCM:
    // the product register and the nature register hold them, and the unit register describes the
    // products' unit.
    Batch types(QStringLiteral("fiscalztr_sped_tipoitem"), {"IdTITEN", "TITEN"});
    types.add({1, "00"});
    out.sourceRows += types.flush(c);
    Batch units(QStringLiteral("fiscalztr_unidade_tributaria"), {"IduTrib", "uTRIB", "NOME_uTRIBUTARIA"});
    units.add({1, "UN", "UNIDADE"});
    out.sourceRows += units.flush(c);
    Batch natures(QStringLiteral("fiscalztr_natoperacao"), {"NATUREZA_OPERACAO", "CNOP", "tpNF", "finNFe"});
    natures.add({"VENDA DE MERCADORIA", 5102, 1, 1});
    natures.add({"COMPRA PARA COMERCIALIZACAO", 1102, 0, 1});
    out.sourceRows += natures.flush(c);
    Batch products(QStringLiteral("SIS_PRODUTO"),
                   {"CODPROD", "CODIGO", "NOME_PRODUTO", "IdTITEN", "NCM", "IDuTRIB"});
    for (int p = 1; p <= kProducts; ++p)
        products.add({p, QStringLiteral("P-%1").arg(p, 4, 10, QLatin1Char('0')),
                      QStringLiteral("PRODUTO %1").arg(p), 1, "09012100", 1});
    out.sourceRows += products.flush(c);
    // Customers and suppliers with their registrations and addresses.
    Batch parts(QStringLiteral("sis_rs_participante"),
                {"cPart", "COD_PART", "NOME", "COD_PAIS", "CNPJ", "IE", "COD_MUN", "END", "NUM", "BAIRRO"});
    for (int p = 1; p <= kParticipants; ++p)
        parts.add({QStringLiteral("P%1").arg(p), QStringLiteral("P%1").arg(p),
                   QStringLiteral("PARTICIPANTE %1 LTDA").arg(p), "1058", participantCnpj(p),
                   spRegistration(1100000000LL + p), "3550308", QStringLiteral("RUA DO COMERCIO %1").arg(p),
                   QString::number(10 * p), "CENTRO"});
    out.sourceRows += parts.flush(c);
    // The complementary information the documents' additional data name.
    Batch information(QStringLiteral("fiscal_rf_dadosad_fisco"), {"cDAF", "DADOS_ADFISCO"});
    information.add({"INF01", "PEDIDO DO CLIENTE"});
    out.sourceRows += information.flush(c);
    // The chart of accounts down to the stock account that the items' books name.
    Batch accounts(QStringLiteral("contab_plano_contas"),
                   {"DT_ALT", "COD_NAT_CC", "IND_CTA", "NIVEL", "COD_CTA", "NOME_CTA"});
    accounts.add({"2026-01-01", "01", "S", 1, "1", "ATIVO"});
    accounts.add({"2026-01-01", "01", "S", 2, "11", "ATIVO CIRCULANTE"});
    accounts.add({"2026-01-01", "01", "S", 3, "1103", "ESTOQUES"});
    accounts.add({"2026-01-01", "01", "A", 4, QString::number(kStockAccount), "MERCADORIAS PARA REVENDA"});
    out.sourceRows += accounts.flush(c);

    Batch docs(QStringLiteral("FISCAL_ARQLF"),
               {"NR_FISCAL",  "nAEF",       "IDmDF",     "IDsitdf",      "IDF_EM",    "TLDF",
                "tpNf",       "cPART",      "Serie",     "dSaiEnt",      "indPag",    "refnfe",
                "CNOP",       "vTotNF",     "vTotDesc",  "vTotProd",     "vTotFrete", "vTotSeguro",
                "vTotOutros", "vTotBCICMS", "vTotICMS",  "vTotBCIST",    "vTotIST",   "vTotIPI",
                "vTotPIS",    "vTotCOFINS", "vTotPisST", "vTotCofinsST", "SIT_REG"});
    Batch own(QStringLiteral("fiscal_arqlf_nfe_proprio"), {"NR_FISCAL", "NR_DF", "DT_DF", "IDdDFe"});
    Batch ownKeys(QStringLiteral("fiscal_arqlf_nfe_proprio_chave"), {"IDdDFe", "NR_DF", "CHAVE"});
    Batch others(QStringLiteral("fiscal_arqlf_nfe_terceiro"), {"NR_FISCAL", "NR_DF", "DT_DF", "IDdDFe"});
    Batch othersKeys(QStringLiteral("fiscal_arqlf_nfe_terceiro_chave"), {"IDdDFe", "CHAVE"});
    Batch bookDoc(QStringLiteral("fiscal_arqsf_spedf_c100"), {"NR_FISCAL", "VL_ABAT_NT"});
    Batch transport(QStringLiteral("fiscal_arqlf_transp"), {"NR_FISCAL", "ModFrete", "IDLColEntr"});
    Batch additional(QStringLiteral("fiscal_arqlf_dadosad"),
                     {"NR_FISCAL", "cDAF", "infAdCpl", "infAdFisco", "nDarRef"});
    Batch imports(QStringLiteral("fiscal_arqlf_import"),
                  {"NR_FISCAL", "nDimport", "cDImport", "vPis_Import", "vCofins_Import"});
    Batch items(QStringLiteral("fiscal_arqlf_relnota"),
                {"IDpRnf", "NR_FISCAL", "ITEM", "CODPROD", "qTrib", "uTRIB", "vUnTrib", "vDESC", "cEnq",
                 "pIPI", "vBC_PIS", "pPIS", "pCOFINS"});
    Batch itemSped(QStringLiteral("fiscal_arqlf_relnota_sped_itens"),
                   {"IDpRnf", "COD_INF_ITEM", "IND_APUR", "CFOP_E", "pAlqICMS", "IND_MOV"});
    Batch bookItem(
        QStringLiteral("fiscal_arqsf_relnota_spedf_c170"),
        {"NR_FISCAL", "IDpRnf",     "nAEF",         "CST_ICMS",    "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_ST",
         "ALIQ_ST",   "VL_ICMS_ST", "CST_IPI",      "VL_BC_IPI",   "VL_IPI",     "CST_PIS", "ALIQ_PIS",
         "VL_PIS",    "CST_COFINS", "VL_BC_COFINS", "ALIQ_COFINS", "VL_COFINS",  "COD_CTA"});
    Batch bookLine(QStringLiteral("fiscal_arqsf_relnota"),
                   {"NR_FISCAL", "IDpRnf", "nAEF", "CL_EMQ", "VL_UNID", "QUANT_PAD"});
    Batch analytic(
        QStringLiteral("fiscal_arqscritafiscal_relnota_sped_c170"),
        {"NR_FISCAL", "IDpRnf", "nAEF", "IDmDF", "CST_ICMS", "CFOP", "ALIQ_ICMS", "VL_OPR", "VL_BC_ICMS",
         "VL_ICMS", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_RED_BC", "VL_IPI", "FCP", "VL_FCP_OP"});
    Batch refunds(QStringLiteral("fiscal_arqlf_relnota_sped_c176"),
                  {"IDpRNF", "nAEF", "COD_MOD_ULT_E", "NUM_DOC_ULT_E", "SER_ULT_E", "DT_ULT_E",
                   "COD_PART_ULT_E", "QUANT_ULT_E", "VL_UNIT_ULT_E", "VL_UNIT_BC_ST"});
    Batch bills(QStringLiteral("fiscal_arqlf_relnota_sped_c140"),
                {"NR_FISCAL", "nAEF", "IND_EMIT", "IND_TIT", "NUM_TIT", "QTD_PARC", "VL_TIT"});
    Batch instalments(QStringLiteral("fiscal_arqlf_relnota_sped_c141"),
                      {"NR_FISCAL", "nAEF", "NUM_PARC", "DT_VCTO", "VL_PARC"});
    Batch notes(QStringLiteral("fiscal_arqlf_sped_c195"), {"NR_FISCAL", "COD_OBS", "TXT_COMPL"});
    Batch adjustments(QStringLiteral("fiscal_arqlf_sped_c197"),
                      {"NR_FISCAL", "COD_AJ", "DESCR_COMPL_AJ", "VL_BC_ICMS", "ALIQ_ICMS", "VL_ICMS"});

    qint64 item = 0;
    auto flushAll = [&] {
        for (Batch* b : {&docs, &own, &ownKeys, &others, &othersKeys, &bookDoc, &transport, &additional,
                         &imports, &items, &itemSped, &bookItem, &bookLine, &analytic, &refunds, &bills,
                         &instalments, &notes, &adjustments})
            out.sourceRows += b->flush(c);
    };
    for (int d = 1; d <= size.documents; ++d) {
        const bool entry = d % 2 == 0;      // a supplier's NF-e
        const bool ownEntry = d % 10 == 5;  // an own entry of imported goods
        const int issuer = entry ? 1 : 0;
        const int direction = entry || ownEntry ? 0 : 1;
        const int tldf = direction == 1 ? 1 : 0;
        const QString day = QStringLiteral("2026-%1-%2")
                                .arg(size.month, 2, 10, QLatin1Char('0'))
                                .arg(d % 28 + 1, 2, 10, QLatin1Char('0'));
        // A multiple of 50 cents: the unit price and the 18% tax of every item are exact, so the
        // items add up to their document's totals and analytic rows, as the file's receiver checks.
        const qint64 itemCents = 1000 + d % 97 * 50;
        const qint64 total = itemCents * size.itemsPerDocument;
        const QString participant = QStringLiteral("P%1").arg(d % kParticipants + 1);
        docs.add({d,
                  period,
                  55,
                  d % 250 == 0 ? 3 : 0,
                  issuer,
                  tldf,
                  direction,
                  participant,
                  "1",
                  day,
                  d % 3 == 0 ? 1 : 0,
                  "N",
                  direction == 1 ? 5102 : 1102,
                  money(total),
                  "0.00",
                  money(total),
                  "0.00",
                  "0.00",
                  "0.00",
                  money(total),
                  money(total * 18 / 100),
                  "0.00",
                  "0.00",
                  "0.00",
                  money(total * 165 / 10000),
                  money(total * 76 / 1000),
                  "0.00",
                  "0.00",
                  "E"});
        if (entry) {
            others.add({d, 100000 + d, day, d});
            othersKeys.add({d, accessKey(participantCnpj(d % kParticipants + 1), 100000 + d, size.month)});
        } else {
            own.add({d, 200000 + d, day, d});
            ownKeys.add({d, 200000 + d, accessKey(kCompanyCnpj, 200000 + d, size.month)});
        }
        bookDoc.add({d, "0.00"});
        transport.add({d, d % 2, 0});
        if (d % 5 == 0) additional.add({d, "INF01", "PEDIDO", "INFORMACAO DO FISCO", 0});
        // A text of the document's own without a code, as most NF-es carry: each a C110 and 0450.
        if (d % 5 == 1)
            additional.add(
                {d, db::Param(), QStringLiteral("PEDIDO %1 - ENTREGA IMEDIATA").arg(d), db::Param(), 0});
        if (ownEntry)
            imports.add({d, QStringLiteral("26%1").arg(d, 8, 10, QLatin1Char('0')), 0, "10.00", "45.00"});
        if (d % 20 == 0) {
            bills.add({d, period, "0", "00", QString::number(d), 2, money(total)});
            instalments.add({d, period, 1, "2027-01-10", money(total / 2)});
            instalments.add({d, period, 2, "2027-02-10", money(total - total / 2)});
        }
        if (d % 10 == 0) {
            // The observation's code is the one its 0460 takes: the document's own number.
            notes.add({d, QString::number(d), "OBSERVACAO DO LANCAMENTO"});
            adjustments.add({d, "SP50000001", "AJUSTE", money(total), "18.00", money(total * 18 / 100)});
        }
        for (int i = 1; i <= size.itemsPerDocument; ++i) {
            ++item;
            const int product = static_cast<int>((d * 7 + i) % kProducts + 1);
            items.add({item, d, i, product, "10.0000", "UN", money(itemCents / 10), "0.00", "999", "0.00",
                       money(itemCents), "1.65", "7.60"});
            itemSped.add({item, ownEntry && i == 1 ? db::Param("INF77") : db::Param(), "0",
                          direction == 1 ? "5102" : "1102", "18.00", 0});
            bookItem.add({d,
                          item,
                          period,
                          "000",
                          money(itemCents),
                          money(itemCents * 18 / 100),
                          "0.00",
                          "0.00",
                          "0.00",
                          "53",
                          "0.00",
                          "0.00",
                          "01",
                          "0.0000",
                          money(itemCents * 165 / 10000),
                          "01",
                          money(itemCents),
                          "0.0000",
                          money(itemCents * 76 / 1000),
                          kStockAccount});
            if (ownEntry) bookLine.add({d, item, period, "10", "0.10", "10.0000"});
            if (item % 20 == 0)
                refunds.add({item, period, "55", 700 + d, "1", "2026-11-20", participant, "10.0000", "3.2000",
                             "4.1000"});
        }
        // The books' analytic rows: two per document (the odd and the even items).
        for (int half = 0; half < 2; ++half)
            analytic.add({d, db::Param(), period, "55", "000", direction == 1 ? "5102" : "1102", "18.00",
                          money(total / 2), money(total / 2), money(total / 2 * 18 / 100), "0.00", "0.00",
                          "0.00", "0.00", d % 50 == 0 ? "S" : "N",
                          d % 50 == 0 ? db::Param("2.00") : db::Param()});
        ++out.documents;
        if (d % 5000 == 0) flushAll();
    }
    flushAll();
    out.items = item;
    return out;
}

}  // namespace vel::bench
