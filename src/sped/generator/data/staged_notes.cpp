// The complementary information of the documents, each text with its code.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "sped/generator/data/regular_documents.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_content.h"
#include "sped/generator/data/staged_refusals.h"
#include "sped/generator/data/staging_sources.h"
#include "sped/generator/data/staging_tables.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

// A staged document as its user knows it (documentName()), by its internal number; that number
// where no C100 of the run holds it.
QString stagedDocumentName(db::Connection& sped, qint64 document) {
    const db::RecordSet rs = sped.query(
        QStringLiteral("SELECT COD_MOD, SER, NUM_DOC FROM sped_fiscal_blococ_c100 FORCE INDEX (ix_nr_fiscal) "
                       "WHERE NR_FISCAL = ? ORDER BY ID_SPED LIMIT 1"),
        {document});
    if (rs.empty()) return QString::number(document);
    const auto part = [&](const char* c) { return rs.text(0, QLatin1String(c)).trimmed(); };
    return documentName(part("COD_MOD"), part("SER"), part("NUM_DOC"));
}

Check documentNotes(db::Connection& veldrano, db::Connection& sped) {
    // The rows of a withdrawn document, and of a document that shares its key, are none of the file's:
    // the documents' conformance deletes them, and the check, run ahead beside it, leaves them out.
    const QString kept = QStringLiteral(
                             " AND NOT EXISTS (SELECT 1 FROM sped_fiscal_blococ_c100 W WHERE W.NR_0SPF = "
                             "C.NR_0SPF AND ") +
                         withdrawn("W") + QLatin1Char(')');
    // The rows of complementary information that the file carries without a code of theirs.
    const QString lacksCode =
        QStringLiteral(
            "COALESCE(TRIM(C.COD_INF), '') = '' AND (TRIM(C.TXT_COMPL) <> '' OR C.PROC_REF "
            "= 'S' OR C.DOCAR_REF = 'S' OR C.DOCF_REF = 'S' OR C.CF_REF = 'S' OR EXISTS "
            "(SELECT 1 FROM sped_fiscal_blococ_c115 X WHERE X.ID_C110 = C.ID_C110) OR "
            "EXISTS (SELECT 1 FROM sped_fiscal_blococ_c116 X WHERE X.ID_C110 = C.ID_C110))") +
        kept;
    const StagingSources sources(veldrano, sped);
    constexpr std::size_t kDocumentsPerRead = 1000;
    // Each text of a document's additional data is a C110 of its own, which the file carries once it
    // has its code: the staged documents (their range of keys) whose additional data has a text
    // without a code, read from the few rows of such data.
    db::Params texted;
    {
        const db::RecordSet range = sped.query(
            QStringLiteral("SELECT MIN(NR_FISCAL) AS A, MAX(NR_FISCAL) AS B FROM sped_fiscal_blococ_c100"));
        if (!range.empty() && range.field(0, QStringLiteral("A"))) {
            const db::RecordSet rs = sources.read(
                QStringLiteral(
                    "SELECT DISTINCT NR_FISCAL FROM {b}fiscal_arqlf_dadosad WHERE NR_FISCAL BETWEEN ? "
                    "AND ? AND COALESCE(TRIM(cDAF), '') = '' AND (TRIM(infAdCpl) <> '' OR "
                    "TRIM(infAdFisco) <> '') ORDER BY NR_FISCAL"),
                {range.integer(0, QStringLiteral("A")), range.integer(0, QStringLiteral("B"))});
            for (int r = 0; r < rs.size(); ++r)
                texted.emplace_back(rs.integer(r, QStringLiteral("NR_FISCAL")));
        }
    }
    // Most periods have neither. The server looks up each row's document and place below before it
    // filters the rows, a tenth of a second for 20,000 rows on "&Salvar"'s path: asked first alone.
    if (texted.empty() &&
        sped.query(SqlText("SELECT 1 FROM sped_fiscal_blococ_c110 C WHERE {lacksCode} LIMIT 1")
                       .set("lacksCode", lacksCode)
                       .text())
            .empty())
        return std::nullopt;
    // The rows without their code, each with its document and K, its place among its document's rows
    // (which took their keys in the order of the document's additional data), and W, whether the file
    // writes it whatever its text: those of a written row, then every row of a document with a text.
    struct Lacking {
        qint64 id, row, document, place;
        bool written;
    };
    std::vector<Lacking> lacking;
    QSet<qint64> listed;
    const auto take = [&](const db::RecordSet& rs) {
        for (int r = 0; r < rs.size(); ++r) {
            const qint64 id = rs.integer(r, QStringLiteral("ID_SPED"));
            if (listed.contains(id)) continue;
            listed.insert(id);
            lacking.push_back({id, rs.integer(r, QStringLiteral("N")),
                               rs.integer(r, QStringLiteral("NR_FISCAL")), rs.integer(r, QStringLiteral("K")),
                               rs.integer(r, QStringLiteral("W")) == 1});
        }
    };
    const QString place = QStringLiteral(
        "(SELECT COUNT(*) FROM sped_fiscal_blococ_c110 E WHERE E.NR_0SPF = C.NR_0SPF AND E.ID_C110 < "
        "C.ID_C110) AS K");
    take(sped.query(
        SqlText("SELECT L.* FROM (SELECT C.ID_SPED, C.ID_C110 AS N, (SELECT MIN(D.NR_FISCAL) FROM "
                "sped_fiscal_blococ_c100 D WHERE D.NR_0SPF = C.NR_0SPF) AS NR_FISCAL, {place}, 1 AS W FROM "
                "sped_fiscal_blococ_c110 C WHERE {lacksCode}) L WHERE L.NR_FISCAL IS NOT NULL")
            .set({{"lacksCode", lacksCode}, {"place", place}})
            .text()));
    for (std::size_t from = 0; from < texted.size(); from += kDocumentsPerRead) {
        const db::Params part(
            texted.begin() + static_cast<std::ptrdiff_t>(from),
            texted.begin() + static_cast<std::ptrdiff_t>(std::min(texted.size(), from + kDocumentsPerRead)));
        take(sped.query(
            SqlText("SELECT C.ID_SPED, C.ID_C110 AS N, D.NR_FISCAL, {place}, 0 AS W FROM "
                    "sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_fiscal) JOIN sped_fiscal_blococ_c110 C "
                    "FORCE INDEX (ix_nr_0spf) ON C.NR_0SPF = D.NR_0SPF WHERE D.NR_FISCAL IN ({keys}) AND "
                    "COALESCE(TRIM(C.COD_INF), '') = ''{kept}")
                .set({{"keys", db::placeholders(part.size())}, {"place", place}, {"kept", kept}})
                .text(),
            part));
    }
    if (lacking.empty()) return std::nullopt;
    std::sort(lacking.begin(), lacking.end(), [](const Lacking& a, const Lacking& b) {
        return std::pair(a.document, a.row) < std::pair(b.document, b.row);
    });
    // The additional data of those documents, in the order of their keys.
    QHash<qint64, std::vector<QString>> texts;
    {
        QSet<qint64> seen;
        db::Params documents;
        for (const Lacking& l : lacking) {
            if (!seen.contains(l.document)) {
                seen.insert(l.document);
                documents.emplace_back(l.document);
            }
        }
        for (std::size_t from = 0; from < documents.size(); from += kDocumentsPerRead) {
            const db::Params part(documents.begin() + static_cast<std::ptrdiff_t>(from),
                                  documents.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                          documents.size(), from + kDocumentsPerRead)));
            const db::RecordSet rs = sources.read(
                SqlText("SELECT NR_FISCAL, infAdCpl, infAdFisco FROM {b}fiscal_arqlf_dadosad WHERE NR_FISCAL "
                        "IN ({keys}) ORDER BY NR_FISCAL, IDdad")
                    .set("keys", db::placeholders(part.size()))
                    .raw(),
                part);
            for (int r = 0; r < rs.size(); ++r) {
                QString text = rs.text(r, QStringLiteral("infAdCpl")).trimmed();
                if (text.isEmpty()) text = rs.text(r, QStringLiteral("infAdFisco")).trimmed();
                texts[rs.integer(r, QStringLiteral("NR_FISCAL"))].push_back(text);
            }
        }
    }
    const db::RecordSet used =
        sped.query(QStringLiteral("SELECT COD_INF FROM sped_fiscal_bloco0_0450 WHERE COD_INF IS NOT NULL"));
    StagedKeys taken;
    for (int r = 0; r < used.size(); ++r) taken.add(used.text(r, 0));
    QHash<QString, QString> codeOf;
    qint64 next = 1;
    StagedRows information(QStringLiteral("sped_fiscal_bloco0_0450"), {"REG", "COD_INF", "TXT"});
    std::vector<std::pair<qint64, QString>> coded;  // the C110 row's ID_SPED and its code
    const QString rule = mandatoryRule(QStringLiteral("C110"), QStringLiteral("COD_INF"));
    for (const Lacking& l : lacking) {
        const auto document = [&] { return stagedDocumentName(sped, l.document); };
        const std::vector<QString> own = texts.value(l.document);
        const QString text =
            l.place < static_cast<qint64>(own.size()) ? own[static_cast<std::size_t>(l.place)] : QString();
        // A row without text or lines of its own is not written, and needs no code.
        if (text.isEmpty() && !l.written) continue;
        if (text.isEmpty())
            return documentRefusal(
                document(),
                QStringLiteral("TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM COD_INF, E OS SEUS "
                               "DADOS ADICIONAIS NÃO TÊM TEXTO PARA O REGISTRO 0450"),
                rule);
        auto code = codeOf.constFind(text);
        if (code == codeOf.constEnd()) {
            while (next <= kMostNoteInformationCodes && taken.contains(noteInformationCode(next))) ++next;
            if (next > kMostNoteInformationCodes)
                return documentRefusal(
                    document(),
                    QStringLiteral("TEM INFORMAÇÃO COMPLEMENTAR (REGISTRO C110) SEM COD_INF, E OS CÓDIGOS %1 "
                                   "A %2 DO REGISTRO 0450 JÁ ESTÃO EM USO")
                        .arg(noteInformationCode(1), noteInformationCode(kMostNoteInformationCodes)),
                    rule);
            const QString fresh = noteInformationCode(next++);
            information.add({"0450", fresh, text});
            code = codeOf.insert(text, fresh);
        }
        coded.emplace_back(l.id, *code);
    }
    // Run ahead of its turn, the check writes inside the side session's transaction, which its turn
    // commits.
    std::optional<db::Transaction> tx;
    if (!sped.inTransaction()) tx.emplace(sped);
    information.insertInto(sped);
    constexpr std::size_t kRowsPerUpdate = 500;
    for (std::size_t from = 0; from < coded.size(); from += kRowsPerUpdate) {
        const std::size_t to = std::min(coded.size(), from + kRowsPerUpdate);
        QString cases;
        db::Params params, ids;
        for (std::size_t i = from; i < to; ++i) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            params.emplace_back(coded[i].first);
            params.emplace_back(coded[i].second);
            ids.emplace_back(coded[i].first);
        }
        params.insert(params.end(), ids.begin(), ids.end());
        sped.execute(SqlText("UPDATE sped_fiscal_blococ_c110 SET COD_INF = CASE ID_SPED{cases} END WHERE "
                             "ID_SPED IN ({keys})")
                         .set({{"cases", cases}, {"keys", db::placeholders(ids.size())}})
                         .text(),
                     params);
    }
    if (tx) tx->commit();
    return std::nullopt;
}

}  // namespace

// "DA1" to "DA9999" and "D10000" to "D99999", the codes of the periods of 99,999 texts at most,
// as earlier files carry them; then a letter from "E" on and five of the 36 digits and capital
// letters: COD_INF's six characters, more than any period's texts.
QString noteInformationCode(qint64 n) {
    constexpr qint64 kMostShort = 9999, kMostNumbered = 99999;
    constexpr qint64 kPerLetter = 36LL * 36 * 36 * 36 * 36;
    if (n <= kMostShort) return QStringLiteral("DA") + QString::number(n);
    if (n <= kMostNumbered) return QStringLiteral("D") + QString::number(n);
    const qint64 m = n - kMostNumbered - 1;
    return QChar(static_cast<char16_t>(u'E' + m / kPerLetter)) +
           QString::number(m % kPerLetter, 36).toUpper().rightJustified(5, QLatin1Char('0'));
}

Check conformStagedNotes(db::Connection& veldrano, db::Connection& sped) {
    return documentNotes(veldrano, sped);
}

}  // namespace vel::sped
