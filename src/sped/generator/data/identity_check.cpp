#include "sped/generator/data/identity_check.h"

#include <QHash>
#include <atomic>
#include <functional>
#include <memory>

#include "common/checks.h"
#include "rules/identity_rules.h"
#include "sped/generator/data/named_codes.h"
#include "sped/generator/data/part_reads.h"
#include "sped/generator/data/sql_text.h"
#include "sped/generator/data/staged_cells.h"
#include "sped/generator/data/validation_refusal.h"

namespace vel::sped {

namespace {

using Field = std::optional<QString>;

// The wrong values found, each an item of the refusal counted under its record and field; `row`
// names the row as the user knows it (a participant by its code, a document by its model, series
// and number), empty for the company's own records.
class Findings {
  public:
    void add(const QString& record, const QString& row, const QString& field, const QString& value,
             const QString& why) {
        list_.add(record + QLatin1Char(' ') + field,
                  QStringLiteral("REGISTRO %1%2, CAMPO %3, VALOR %4: %5")
                      .arg(record, row.isEmpty() ? QString() : QStringLiteral(", ") + row, field,
                           value.isEmpty() ? QStringLiteral("VAZIO") : value, why));
    }
    void add(const Findings& other) { list_.add(other.list_); }
    const ItemList& list() const { return list_; }

  private:
    ItemList list_;
};

// A row named by its code.
QString coded(const QString& code) {
    return code.isEmpty() ? QString() : QStringLiteral("CÓDIGO ") + code;
}

QString text(const Field& f) {
    return f.value_or(QString());
}

bool filled(const Field& f) {
    return f && !f->trimmed().isEmpty();
}

// A CPF or CNPJ label as the block 0 writer writes it (identity::federalDigits()).
QString written(const QString& label) {
    return identity::federalDigits(label);
}

// A CPF or CNPJ of one digit repeated is named for that, and one holding a character its rule names
// nowhere for that character, whatever its check digits give.
void federalIdentity(Findings& out, const QString& record, const QString& code, const QString& field,
                     const QString& value, bool cnpj) {
    if (value.isEmpty() || (cnpj ? identity::cnpjValid(value) : identity::cpfValid(value))) return;
    QString why = identity::oneRepeatedDigit(value)
                      ? QStringLiteral("TODOS OS DÍGITOS DO %1 SÃO IGUAIS").arg(field)
                      : QStringLiteral("OS DÍGITOS VERIFICADORES DO %1 NÃO CONFEREM").arg(field);
    if (const std::optional<QChar> c = identity::foreignCharacter(value, cnpj))
        why = QStringLiteral("O %1 TEM O CARACTERE %2, QUE NÃO É %3")
                  .arg(field, *c, cnpj ? QStringLiteral("LETRA NEM DÍGITO") : QStringLiteral("DÍGITO"));
    out.add(record, coded(code), field, value, why);
}

void federalIdentities(Findings& out, const QString& record, const QString& code, const QString& cnpj,
                       const QString& cpf) {
    federalIdentity(out, record, code, QStringLiteral("CNPJ"), cnpj, true);
    federalIdentity(out, record, code, QStringLiteral("CPF"), cpf, false);
}

// A column of the staged participants without the punctuation and blanks typed in it, as
// identity::registrationDigits() gives a label.
QString withoutPunctuation(const char* column) {
    QString sql = QLatin1String(column);
    for (const char* c : {".", ",", "/", "-", ":", " "})
        sql = QStringLiteral("REPLACE(%1, '%2', '')").arg(sql, QLatin1String(c));
    return sql;
}

// A registration the layout requires (0000, 0015): "ISENTO" is none.
void requiredRegistration(Findings& out, const QString& record, const QString& code, const QString& field,
                          const QString& uf, const QString& ie) {
    if (ie.isEmpty()) return;  // the layout's mandatory fields are checked with the documents
    if (identity::isExempt(ie)) {
        out.add(record, coded(code), field, ie,
                QStringLiteral("O REGISTRO EXIGE A INSCRIÇÃO ESTADUAL, E ISENTO NÃO É INSCRIÇÃO"));
        return;
    }
    if (identity::stateRegistrationValid(uf, ie) == std::optional<bool>(false))
        out.add(record, coded(code), field, ie,
                QStringLiteral("NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE %1").arg(uf));
}

// The company's (0000), the accountant's (0100) and the substitute taxpayer's (0015).
void companyIdentities(db::Connection& sped, const GenerationInput& in, Findings& out) {
    const QString company = QStringLiteral("0000");
    federalIdentities(out, company, QString(), written(in.entity.LBLCNPJ), written(in.entity.LBLCPF));
    requiredRegistration(out, company, QString(), QStringLiteral("IE"), in.entity.LBLUF,
                         identity::registrationDigits(in.entity.LBLIE));
    federalIdentities(out, QStringLiteral("0100"), QString(), written(in.accountant.LBLCNPJ_CONTABILIDADE),
                      written(in.accountant.LBLCPF_CONTADOR));
    const db::RecordSet st =
        sped.query(QStringLiteral("SELECT UF_ST, IE_ST FROM sped_fiscal_bloco0_0015 ORDER BY ID_SPED"));
    for (int r = 0; r < st.size(); ++r) {
        const QString uf = st.text(r, QStringLiteral("UF_ST"));
        requiredRegistration(out, QStringLiteral("0015"), uf, QStringLiteral("IE_ST"), uf,
                             st.text(r, QStringLiteral("IE_ST")));
    }
}

// The issuer's identity as a key carries it: the CNPJ, else the CPF.
QString issuerOf(const QString& cnpj, const QString& cpf) {
    return !cnpj.isEmpty() ? cnpj : cpf;
}

// An issuer of the documents' keys: its CNPJ or CPF and the IBGE code of its state (empty where its
// town names none, a foreign party's).
struct Issuer {
    QString id;
    QString state;
    QString name;  // its code and name in the file, as a received document names its issuer
};

// The participants the file names, by the state of their town; answers each staged participant's
// identity for the keys of the documents it issued.
QHash<QString, Issuer> participantIdentities(db::Connection& sped, const GenerationInput& in, Findings& out) {
    // A participant's registration, CNPJ and CPF typed with their punctuation or blanks are their
    // digits, as the company's are (identity::registrationDigits(), identity::federalDigits()), and
    // the letters of its CNPJ capitals.
    sped.execute(SqlText("UPDATE sped_fiscal_bloco0_0150 SET IE = {ie} WHERE IE REGEXP '[ .,/:-]'")
                     .set("ie", withoutPunctuation("IE"))
                     .text());
    sped.execute(SqlText("UPDATE sped_fiscal_bloco0_0150 SET CNPJ = UPPER({cnpj}), CPF = {cpf} "
                         "WHERE CNPJ REGEXP '[^0-9]' OR CPF REGEXP '[^0-9]'")
                     .set({{"cnpj", withoutPunctuation("CNPJ")}, {"cpf", withoutPunctuation("CPF")}})
                     .text());
    // The receiver accepts a participant without registration, not the word that says so.
    sped.execute(
        QStringLiteral("UPDATE sped_fiscal_bloco0_0150 SET IE = NULL WHERE UPPER(TRIM(IE)) = 'ISENTO'"));
    const db::RecordSet parts = sped.query(QStringLiteral(
        "SELECT COD_PART, NOME, CNPJ, CPF, IE, COD_MUN FROM sped_fiscal_bloco0_0150 ORDER BY ID_SPED"));
    QHash<QString, Issuer> issuers;
    // The wrong identities of each participant, in their rows' order; whether the file names it is
    // asked only of those (reading every record that names one), as few periods have any.
    std::vector<std::pair<Field, Findings>> wrong;
    for (int r = 0; r < parts.size(); ++r) {
        const Field& code = parts.field(r, QStringLiteral("COD_PART"));
        if (!filled(code)) continue;
        const QString key = comparableKey(*code);
        // A code is written once, by its first row.
        if (issuers.contains(key)) continue;
        const QString cnpj = parts.text(r, QStringLiteral("CNPJ")),
                      cpf = parts.text(r, QStringLiteral("CPF"));
        const QString uf = identity::stateOfTown(parts.text(r, QStringLiteral("COD_MUN")));
        issuers.insert(key, {issuerOf(cnpj, cpf), identity::codeOfState(uf),
                             (*code + QLatin1Char(' ') + parts.text(r, QStringLiteral("NOME"))).trimmed()});
        const QString record = QStringLiteral("0150");
        Findings found;
        federalIdentities(found, record, *code, cnpj, cpf);
        const QString ie = parts.text(r, QStringLiteral("IE"));
        if (!ie.isEmpty() && !uf.isEmpty() &&
            identity::stateRegistrationValid(uf, ie) == std::optional<bool>(false))
            found.add(record, coded(*code), QStringLiteral("IE"), ie,
                      QStringLiteral("NÃO CONFERE COM A ROTINA DA INSCRIÇÃO ESTADUAL DE %1").arg(uf));
        if (!found.list().empty()) wrong.emplace_back(code, std::move(found));
    }
    if (wrong.empty()) return issuers;
    const NamedCodes named(sped, in, {CodeKind::Participant});
    for (const auto& [code, found] : wrong)
        if (named.names(CodeKind::Participant, code)) out.add(found);
    return issuers;
}

// The printed field of a record by one of its names; empty when it has none.
QString fieldNamed(const EfdRecord& r, const std::vector<int>& printed,
                   std::initializer_list<const char*> names) {
    for (const int f : printed)
        for (const char* n : names)
            if (r.fields[static_cast<std::size_t>(f)].name == QLatin1String(n)) return QLatin1String(n);
    return {};
}

// The models whose documents carry an access key, by the record that writes them.
bool keyRequired(const QString& record, const QString& model) {
    const int m = model.trimmed().toInt();
    if (record == QLatin1String("C100")) return m == 55 || m == 65;
    if (record == QLatin1String("D100")) return m == 57 || m == 63 || m == 67;
    return false;
}

// A document as its user knows it: "MODELO 55, SÉRIE 1, NÚMERO 877", and for a received one
// ", EMITENTE " and its issuer's code and name; empty when the row names no document.
QString documentNamed(const db::RecordSet& rs, int row, const QHash<QString, Issuer>& participants) {
    const auto part = [&](const char* column) { return rs.text(row, QLatin1String(column)).trimmed(); };
    const QString model = part("DOC_MOD"), series = part("DOC_SER"), number = part("DOC_NUM");
    if (model.isEmpty() && number.isEmpty()) return {};
    QString out = documentName(model, series, number);
    const QString issuer = part("DOC_PART");
    if (part("DOC_EMIT") == QLatin1String("1") && !issuer.isEmpty()) {
        const auto it = participants.constFind(comparableKey(issuer));
        out += QStringLiteral(", EMITENTE ") + (it != participants.constEnd() ? it->name : issuer);
    }
    return out;
}

// The keys of one staged table: each checked, and the document's own read against its record.
void keysOf(PartReader& reader, const WrittenTable& t, const GenerationInput& in, const Issuer& company,
            const QHash<QString, Issuer>& participants, Findings& out) {
    const EfdRecord& r = *t.record;
    const std::vector<int>& printed = printedFields(r, in);
    QStringList keys;
    for (const int f : printed) {
        const QString& name = r.fields[static_cast<std::size_t>(f)].name;
        // A digital authentication code is no access key.
        if (name.startsWith(QLatin1String("CHV_")) && name != QLatin1String("CHV_COD_DIG")) keys << name;
    }
    if (keys.isEmpty()) return;
    const QString model = fieldNamed(r, printed, {"COD_MOD"});
    const QString series = fieldNamed(r, printed, {"SER", "SERIE"});
    const QString number = fieldNamed(r, printed, {"NUM_DOC"});
    const QString issuerKind = fieldNamed(r, printed, {"IND_EMIT"});
    const QString participant = fieldNamed(r, printed, {"COD_PART"});
    const QString situation = fieldNamed(r, printed, {"COD_SIT"});
    const QString date = fieldNamed(r, printed, {"DT_DOC"});
    QStringList select{QStringLiteral("T.ID_SPED AS ID")};
    for (const QString& c :
         keys + QStringList{model, series, number, issuerKind, participant, situation, date})
        if (!c.isEmpty()) select << QStringLiteral("T.") + stagedColumn(c);
    // A document's records are named as the user knows the document: its model, series and number,
    // and the issuer of a received one, read with the rows. The records under a C100 name it; a
    // record of no document is named by its number.
    QString join;
    const bool document = t.table.compare(QLatin1String("sped_fiscal_blococ_c100"), Qt::CaseInsensitive) == 0;
    const auto named = [&](const QString& alias, const QStringList& fields) {
        static const char* const as[] = {"DOC_MOD", "DOC_SER", "DOC_NUM", "DOC_EMIT", "DOC_PART"};
        for (qsizetype i = 0; i < fields.size(); ++i)
            select << (fields[i].isEmpty() ? QStringLiteral("NULL") : alias + stagedColumn(fields[i])) +
                          QStringLiteral(" AS ") + QLatin1String(as[i]);
        select << QStringLiteral("NULL AS CODE");
    };
    const QStringList ownFields{model, series, number, issuerKind, participant};
    if (document) {
        named(QStringLiteral("T."), ownFields);
    } else if (r.stagingColumns.contains(QStringLiteral("NR_0SPF"), Qt::CaseInsensitive)) {
        named(QStringLiteral("D."),
              {QStringLiteral("COD_MOD"), QStringLiteral("SER"), QStringLiteral("NUM_DOC"),
               QStringLiteral("IND_EMIT"), QStringLiteral("COD_PART")});
        join = QStringLiteral(
            " LEFT JOIN sped_fiscal_blococ_c100 D FORCE INDEX (ix_nr_0spf) ON D.NR_0SPF = T.NR_0SPF");
    } else if (!model.isEmpty() && !number.isEmpty()) {
        named(QStringLiteral("T."), ownFields);
    } else if (!number.isEmpty()) {
        select << QStringLiteral("T.") + stagedColumn(number) + QStringLiteral(" AS CODE");
    } else {
        select << QStringLiteral("NULL AS CODE");
    }
    const QString statement =
        SqlText("SELECT {columns} FROM {table} T{join} WHERE T.ID_SPED BETWEEN ? AND ? ORDER BY T.ID_SPED")
            .set({{"columns", select.join(QStringLiteral(", "))},
                  {"table", db::quoteIdentifier(t.table)},
                  {"join", join}})
            .text();
    // Each part's keys checked on its own thread, its findings taken up in the parts' order. A part's
    // columns are found once, and a row is named only when something is wrong with it: most rows are
    // sound, and the naming costs more than their check.
    const std::vector<Findings> found =
        reader.readPartsBeside<Findings>(t.table, statement, [&](const db::RecordSet& rs) {
            Findings mine;
            const bool byDocument = rs.hasColumn(QStringLiteral("DOC_NUM"));
            const auto at = [&rs](const QString& c) {
                if (c.isEmpty()) return -1;
                const int i = rs.columnIndex(c);
                if (i < 0) throw db::DbError(("no column named " + c).toStdString());
                return i;
            };
            std::vector<int> keyAt;
            for (const QString& k : keys) keyAt.push_back(at(k));
            const int modelAt = at(model), seriesAt = at(series), numberAt = at(number),
                      kindAt = at(issuerKind), participantAt = at(participant), situationAt = at(situation),
                      dateAt = at(date), codeAt = byDocument ? -1 : at(QStringLiteral("CODE"));
            for (int row = 0; row < rs.size(); ++row) {
                const auto code = [&] {
                    return byDocument ? documentNamed(rs, row, participants) : coded(rs.text(row, codeAt));
                };
                // A column the record prints, trimmed; nullopt where it prints none, empty for Null.
                auto value = [&](int c) -> Field {
                    if (c < 0) return std::nullopt;
                    return rs.isNull(row, c) ? Field(QString()) : Field(rs.text(row, c).trimmed());
                };
                for (qsizetype i = 0; i < keys.size(); ++i) {
                    const QString& k = keys[i];
                    const QString key = rs.text(row, keyAt[static_cast<std::size_t>(i)]);
                    const bool own = !k.endsWith(QLatin1String("_REF")) &&
                                     k != QLatin1String("CHV_DFE_SAIDA") &&
                                     k != QLatin1String("CHV_DFE_ENTRADA");
                    if (key.isEmpty()) {
                        const QString m = text(value(modelAt));
                        // An unused number (05) has no key.
                        const bool unused = text(value(situationAt)).toInt() == 5;
                        if (own && !unused && keyRequired(r.code, m))
                            mine.add(r.code, code(), k, key,
                                     QStringLiteral("O DOCUMENTO DO MODELO %1 EXIGE A SUA CHAVE DE ACESSO")
                                         .arg(m));
                        continue;
                    }
                    const std::optional<identity::AccessKeyParts> parts = identity::accessKeyParts(key);
                    if (!parts) {
                        mine.add(r.code, code(), k, key,
                                 QStringLiteral("A CHAVE DE ACESSO NÃO TEM 44 DÍGITOS"));
                        continue;
                    }
                    if (!identity::accessKeyDigitHolds(key)) {
                        mine.add(r.code, code(), k, key,
                                 QStringLiteral("O DÍGITO VERIFICADOR DA CHAVE DE ACESSO NÃO CONFERE"));
                        continue;
                    }
                    if (!own) continue;
                    identity::KeyedDocument d{value(modelAt), value(seriesAt), value(numberAt),
                                              std::nullopt,   std::nullopt,    value(dateAt)};
                    if (kindAt >= 0) {
                        const QString kind = text(value(kindAt));
                        const Issuer* issuer = nullptr;
                        if (kind == QLatin1String("0")) issuer = &company;
                        if (kind == QLatin1String("1") && participantAt >= 0) {
                            const Field p = value(participantAt);
                            const auto it = participants.constFind(comparableKey(text(p)));
                            if (filled(p) && it != participants.constEnd()) issuer = &*it;
                        }
                        if (issuer && !issuer->id.isEmpty()) d.issuer = issuer->id;
                        if (issuer && !issuer->state.isEmpty()) d.state = issuer->state;
                    }
                    const QStringList wrong = identity::keyDisagreements(*parts, d);
                    if (!wrong.isEmpty())
                        mine.add(r.code, code(), k, key,
                                 QStringLiteral("A CHAVE DE ACESSO NÃO CONFERE COM O REGISTRO: %1")
                                     .arg(wrong.join(QStringLiteral(", "))));
                }
            }
            return mine;
        });
    for (const Findings& lines : found) out.add(lines);
}

}  // namespace

Check checkIdentities(Run& run, db::Connection& sped, const GenerationInput& in) {
    Findings out;
    companyIdentities(sped, in, out);
    const QHash<QString, Issuer> participants = participantIdentities(sped, in, out);
    const Issuer company{issuerOf(written(in.entity.LBLCNPJ), written(in.entity.LBLCPF)),
                         identity::codeOfState(in.entity.LBLUF), QString()};
    // The documents' keys of a large period are read a part per session, side by side.
    const std::optional<PartReader::Span> documents =
        PartReader::spanOf(sped, QStringLiteral("sped_fiscal_blococ_c100"));
    PartReader reader =
        PartReader::beside(run, sped, documents ? documents->keys() : 0, kCodeReadSessions, in.commitsAtTurn);
    for (const WrittenTable& t : writtenTables(in)) keysOf(reader, t, in, company, participants, out);
    if (out.list().empty()) return std::nullopt;
    const qsizetype n = out.list().count();
    Refusal refused = validationRefusal(
        (n == 1 ? QStringLiteral("HÁ 1 IDENTIFICAÇÃO QUE O VALIDADOR RECUSA")
                : QStringLiteral("HÁ %1 IDENTIFICAÇÕES QUE O VALIDADOR RECUSA").arg(n)) +
            QStringLiteral(" (REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO)"),
        QStringLiteral(
            "DÍGITOS VERIFICADORES DO CNPJ E DO CPF; INSCRIÇÃO ESTADUAL PELA ROTINA DE CONFERÊNCIA DA "
            "SUA UF; CHAVE DE ACESSO DE 44 DÍGITOS COM O DÍGITO VERIFICADOR DO MÓDULO 11, E O MODELO, "
            "A SÉRIE, O NÚMERO, O EMITENTE, A UF DO EMITENTE E O ANO E MÊS DE EMISSÃO DO DOCUMENTO QUE A "
            "TRAZ"));
    refused.items = out.list();
    refused.items.caption = QStringLiteral("REGISTRO, CÓDIGO, CAMPO E VALOR GRAVADO");
    return refused;
}

}  // namespace vel::sped
