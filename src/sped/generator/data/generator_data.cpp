/*
 * Loads the periods, settings, document models and party records behind the generator's input, and
 * writes that input back as one fiscal_sped row. The functions work on the connection they are
 * given and share no state but the constant list of model codes. Party data takes two calls:
 * partyRecord() fetches the row and applyPartyRecord() copies it into labels, and both need the
 * same type because it decides which columns the row has. writeHeaderRow() reads those labels from
 * the input, so they must be filled before it runs.
 */
#include "sped/generator/data/generator_data.h"

#include <stdexcept>

#include "common/checks.h"
#include "common/db/record_set.h"
#include "common/db/row_insert.h"
#include "rules/identity_rules.h"
#include "sped/generator/data/sql_text.h"

namespace vel::sped {

namespace {

// Keeps a NULL column apart from a stored 0, which a plain integer result could not do. The column
// name must be plain ASCII or Latin-1 text.
std::optional<qint64> optionalInteger(const db::RecordSet& rs, int row, const char* column) {
    const QString name = QString::fromLatin1(column);
    if (rs.isNull(row, name)) return std::nullopt;
    return rs.integer(row, name);
}

}  // namespace

// Rows without an AAMM are left out in the SQL, so each entry has a period text. Entries sharing
// an AAMM are all kept, ordered by nAEF.
std::vector<PeriodEntry> periodEntries(db::Connection& veldrano) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT nAEF, AAMM FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND AAMM IS NOT "
                       "NULL ORDER BY AAMM, nAEF"));
    std::vector<PeriodEntry> out;
    out.reserve(rs.size());
    // The braces fill PeriodEntry by position: the number first, then the period text. Reordering
    // its fields means changing this line too.
    for (int r = 0; r < rs.size(); ++r)
        out.push_back({rs.integer(r, QStringLiteral("nAEF")), rs.text(r, QStringLiteral("AAMM"))});
    return out;
}

// Two failures are told apart: a period that does not exist, or whose SIT_REG is not 'E', gives
// nullopt, while one that exists without both dates throws.
std::optional<PeriodDates> periodDates(db::Connection& veldrano, qint64 nAEF) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT nAEF, DT_INI, DT_FIN FROM fiscal_arqsf_aef WHERE SIT_REG = 'E' AND nAEF = ?"),
        {nAEF});
    if (rs.empty()) return std::nullopt;
    PeriodDates p{rs.integer(0, QStringLiteral("nAEF")), rs.date(0, QStringLiteral("DT_INI")),
                  rs.date(0, QStringLiteral("DT_FIN"))};
    // One missing date is enough to throw, so a caller that receives a PeriodDates can use both
    // ends without testing them.
    if (!p.DT_INI.isValid() || !p.DT_FIN.isValid())
        throw std::runtime_error("the assessment period " + std::to_string(nAEF) +
                                 " has no start or end date");
    return p;
}

// The profile and activity come through a LEFT JOIN, so a company with a CONFVEL_FISCAL row but no
// confvel_fiscal_sped row still gets a result, with IND_PERFIL and IND_ATIV unset. nullopt means
// that the CONFVEL_FISCAL row itself was not found.
std::optional<SpedSettings> spedSettings(db::Connection& confvel, qint64 cRSS) {
    const db::RecordSet rs = confvel.query(
        QStringLiteral("SELECT A.cRSS, A.cContab, B.IND_PERFIL, B.IND_ATIV FROM CONFVEL_FISCAL A "
                       "LEFT JOIN confvel_fiscal_sped B ON B.idFISCAL = A.idFISCAL "
                       "WHERE A.SIT_REG = 'E' AND A.cRSS = ? LIMIT 1"),
        {cRSS});
    if (rs.empty()) return std::nullopt;
    SpedSettings s;
    s.IND_ATIV = optionalInteger(rs, 0, "IND_ATIV");
    s.cContab = optionalInteger(rs, 0, "cContab");
    // Taken with field(), not text(), so that a NULL profile stays distinguishable from an empty
    // one.
    s.IND_PERFIL = rs.field(0, QStringLiteral("IND_PERFIL"));
    return s;
}

// Settings come back in idOBRIGACAO order; a company that has none gets an empty vector, not an
// error.
std::vector<ObligationSetting> obligationSettings(db::Connection& confvel, qint64 cRSS) {
    const db::RecordSet rs = confvel.query(
        QStringLiteral(
            "SELECT UF, COD_OR, COD_REC, DIA_VCTO FROM confvel_fiscal_sped_obrigacao WHERE SIT_REG = 'E' "
            "AND cRSS = ? ORDER BY idOBRIGACAO"),
        {cRSS});
    std::vector<ObligationSetting> out;
    // A NULL DIA_VCTO becomes day 0, so 0 in the result stands for "no day given" as well as for a
    // stored 0.
    for (int r = 0; r < rs.size(); ++r)
        out.push_back({rs.text(r, QStringLiteral("UF")), rs.text(r, QStringLiteral("COD_OR")),
                       rs.text(r, QStringLiteral("COD_REC")),
                       static_cast<int>(optionalInteger(rs, r, "DIA_VCTO").value_or(0))});
    return out;
}

// The list is built once, on the first call, and lives until the program ends, so callers may keep
// the reference. Codes are text, not numbers: "1" has no leading zero while "02" has one, and some
// contain letters. documentModelFlags() matches them character by character, so a change of
// spelling here changes which configured rows count.
const QStringList& documentModelCodes() {
    static const QStringList codes = {
        QStringLiteral("1"),  QStringLiteral("02"), QStringLiteral("1B"), QStringLiteral("04"),
        QStringLiteral("2D"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
        QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("2E"),
        QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
        QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("8B"), QStringLiteral("20"),
        QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24"),
        QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"),
        QStringLiteral("29"), QStringLiteral("30"), QStringLiteral("55"), QStringLiteral("57"),
        QStringLiteral("59"), QStringLiteral("60"), QStringLiteral("65"), QStringLiteral("NS")};
    return codes;
}

// The result holds an entry for each known code, true where the company has a row for it, so
// callers can look up a known code without testing for its presence. With rows "55", "01" and
// NULL, "55" alone turns true. Iterating the map follows text order ("02" before "1"), not the
// order of documentModelCodes().
std::map<QString, bool> documentModelFlags(db::Connection& confvel, qint64 cRSS) {
    std::map<QString, bool> flags;
    // Must come before the rows are read: the loop below uses find() and never inserts, so a code
    // not seeded here would be ignored.
    for (const QString& code : documentModelCodes()) flags[code] = false;
    const db::RecordSet rs = confvel.query(
        QStringLiteral(
            "SELECT mDF FROM confvel_fiscal_escrita_fiscal_modelo WHERE SIT_REG = 'E' AND cRSS = ?"),
        {cRSS});
    for (int r = 0; r < rs.size(); ++r) {
        const auto& mDF = rs.field(r, QStringLiteral("mDF"));
        if (!mDF) continue;
        // Exact, case-sensitive text: "01" or "8b" names no model.
        if (auto it = flags.find(*mDF); it != flags.end()) it->second = true;
    }
    return flags;
}

// Returns at most one row, or none when the code is unknown. The code is bound as a parameter,
// while the table name and extra columns are put into the SQL text, which is why they come from
// the literals of this switch and never from the caller.
db::RecordSet partyRecord(db::Connection& veldrano, qint64 type, qint64 code) {
    QString table;
    QString extra;
    // A type without a case throws here, before any SQL is built or sent.
    switch (static_cast<PartyType>(type)) {
        case PartyType::Client:
            table = QStringLiteral("SIS_RS_CLIENTE");
            break;
        case PartyType::Supplier:
            table = QStringLiteral("SIS_RS_FORNECEDOR");
            break;
        case PartyType::Company:
            table = QStringLiteral("SIS_RS_EMPRESA");
            // The first of the company's registrations as substitute taxpayer, in the order the
            // 0015 staging writes them.
            extra = QStringLiteral(
                "A.CCM, A.SUFRAMA, (SELECT ST.UF_ST FROM sis_rs_empresa_fiscal_st ST WHERE ST.SIT_REG = 'E' "
                "AND ST.cRS = A.CRS ORDER BY ST.UF_ST, ST.IE_ST, ST.IDst LIMIT 1) AS UF_ST, (SELECT ST.IE_ST "
                "FROM sis_rs_empresa_fiscal_st ST WHERE ST.SIT_REG = 'E' AND ST.cRS = A.CRS ORDER BY "
                "ST.UF_ST, ST.IE_ST, ST.IDst LIMIT 1) AS IE_ST, ");
            break;
        case PartyType::Accountant:
            table = QStringLiteral("SIS_RS_CONTABILIDADE");
            extra = QStringLiteral("A.NOME_CONTADOR, A.CRC, ");
            break;
        default:
            throw std::invalid_argument("no party table for type " + std::to_string(type));
    }
    // The accountant's query does not ask for these columns. Each piece of extra ends in a comma
    // and a space because E.IDcRS follows it directly in the SELECT list.
    if (type != static_cast<qint64>(PartyType::Accountant))
        extra += QStringLiteral("A.FANTASIA, A.ETIQUETA, A.IE, A.RG, A.indIEDest, ");
    // The address is a chain: IDcep leads to the CEP, then to the district, city, state and
    // country. LEFT JOINs keep a party whose chain breaks: without a CEP row, cMun, CIDADE, UF and
    // PAIS are NULL but the name and documents still arrive. LIMIT 1 also stops a city with
    // several DDD rows from repeating the party.
    const QString sql =
        SqlText(
            "SELECT A.CRS, A.IDeRS, A.RAZAO_SOCIAL, A.NUMERO, A.COMPLEMENTO, A.CCE, A.CLASSE, A.CNPJ, A.CPF, "
            "A.TELEFONE, A.FAX, A.EMAIL, A.DT_EM, A.HR_EM, A.CONTATO_PRINCIPAL, A.CUS, A.DT_ATUA, A.SPS, "
            "A.SIT_REG, {extra}"
            "E.IDcRS, E.CADASTRO, G.IDtRS, G.TIPO_RS, C.IDcep, C.CEP, C.ENDERECO, D.NOME_CCE, W.CLG, "
            "W.LOGRADOURO, B.cBAIRRO, B.BAIRRO, R.cREGIAO, R.REGIAO, S.cMun, S.CIDADE, S1.DDD, F.cUF, F.UF, "
            "F.ESTADO, P.cPAIS, P.PAIS, Z.STATUS "
            "FROM {table} A "
            "LEFT JOIN SIS_RS_IDCADASTRO E ON E.IDcRS = A.IDcRS "
            "LEFT JOIN SIS_RS_IDTIPO G ON G.IDtRS = A.IDtRS "
            "LEFT JOIN ZTR_CEP C ON C.IDcep = A.IDcep "
            "LEFT JOIN ZTR_COMPLEMENTO D ON D.CCE = A.CCE "
            "LEFT JOIN ZTR_LOGRADOURO W ON W.CLG = C.CLG "
            "LEFT JOIN ZTR_BAIRRO B ON B.cBAIRRO = C.cBAIRRO "
            "LEFT JOIN ZTR_REGIAO R ON R.cREGIAO = B.cREGIAO "
            "LEFT JOIN ZTR_CIDADE S ON S.cMun = B.cMun "
            "LEFT JOIN ztr_cidade_ddd S1 ON S1.cMun = S.cMun "
            "LEFT JOIN ZTR_UF F ON F.cUF = S.cUF "
            "LEFT JOIN ZTR_PAIS P ON P.cPAIS = F.cPAIS "
            "LEFT JOIN ZTR_STATUS Z ON Z.SPS = A.SPS "
            "WHERE A.CRS = ? LIMIT 1")
            .set({{"extra", extra}, {"table", table}})
            .text();
    return veldrano.query(sql, {code});
}

// Handles the company and the accountant; for another type nothing is changed. classe is written
// for the company alone. LBLRAZAOSOCIAL is not filled here, although writeHeaderRow() stores it.
void applyPartyRecord(const db::RecordSet& row, qint64 type, EntityLabels& e, AccountantLabels& a,
                      QString& classe) {
    // With no row, the labels and classe keep what they held before the call.
    if (row.empty()) return;
    auto set = [&](QString& label, const char* column) { label = row.text(0, QString::fromLatin1(column)); };
    // The city goes with its code: without a code both are emptied.
    auto city = [&](QString& code, QString& name) {
        // Tests the code, not the name, so a city name can never remain beside an empty or older
        // code.
        if (row.isNull(0, QStringLiteral("cMun"))) {
            code.clear();
            name.clear();
        } else {
            set(code, "cMun");
            set(name, "CIDADE");
        }
    };
    if (type == static_cast<qint64>(PartyType::Company)) {
        set(e.LBLFANTASIA, "FANTASIA");
        set(e.LBLCEP, "CEP");
        set(e.LBLENDERECO, "ENDERECO");
        set(e.LBLNUMERO, "NUMERO");
        set(e.LBLCOMPLEMENTO, "COMPLEMENTO");
        set(e.LBLBAIRRO, "BAIRRO");
        city(e.LBLCMUN, e.LBLCIDADE);
        set(e.LBLFONE, "TELEFONE");
        set(e.LBLFAX, "FAX");
        set(e.LBLUF, "UF");
        set(e.LBLESTADO, "ESTADO");
        set(e.LBLEMAIL, "EMAIL");
        set(e.LBLINSCRMUNICIPAL, "CCM");
        set(e.LBLSUFRAMA, "SUFRAMA");
        set(e.LBLUFST, "UF_ST");
        // As the 0015 line prints it.
        e.LBLIEST = identity::registrationDigits(row.text(0, QStringLiteral("IE_ST")));
        // CLASSE decides which identity labels are filled: "F" sets the CPF, "J" sets the IE and
        // CNPJ. The labels of the other class are not cleared here. A NULL CLASSE is reported as
        // "0" and touches none of the three, as does any other value, which is passed on
        // unchanged.
        const auto& c = row.field(0, QStringLiteral("CLASSE"));
        if (!c) {
            classe = QStringLiteral("0");
            return;
        }
        classe = *c;
        if (classe == QLatin1String("F")) {
            set(e.LBLCPF, "CPF");
        } else if (classe == QLatin1String("J")) {
            set(e.LBLIE, "IE");
            set(e.LBLCNPJ, "CNPJ");
        }
    } else if (type == static_cast<qint64>(PartyType::Accountant)) {
        set(a.LBLCONTABILISTA, "NOME_CONTADOR");
        set(a.LBLCPF_CONTADOR, "CPF");
        set(a.LBLCNPJ_CONTABILIDADE, "CNPJ");
        set(a.LBLCRC, "CRC");
        set(a.LBLCEP_CONTADOR, "CEP");
        set(a.LBLENDERECO_CONTADOR, "ENDERECO");
        set(a.LBLNRCONTADOR, "NUMERO");
        set(a.LBLCOMPLCONTADOR, "COMPLEMENTO");
        set(a.LBLBAIRRO_CONTADOR, "BAIRRO");
        city(a.LBLcMun_Contador, a.LBLCIDADE_CONTADOR);
        set(a.LBLFONECONTADOR, "TELEFONE");
        set(a.LBLFAXCONTADOR, "FAX");
        set(a.LBLEMAILCONTADOR, "EMAIL");
    }
}

// Inserts a new row on each call and updates none. The time of issue comes from the caller and the
// date from the input's workingDate, so no clock is read here. An nAEF or userCode of 0 or less is
// stored as Null.
void writeHeaderRow(db::Connection& veldrano, const GenerationInput& in, const QString& timeOfIssue) {
    using db::textOrNull;
    // The emptiness test looks at the label's own text; the treatment comes after it, so a label of
    // punctuation only gives the empty text, not Null.
    auto bare = [](const QString& label) {
        return label.isEmpty() ? db::Param() : db::Param(REMOVER_PONTUACAO(label));
    };
    // Dates pass through FORMATAR_DATA first, so DT_INI and DT_FIN are bound as formatted text,
    // whereas DT_EM below is bound as the input holds it.
    auto date = [](const QDate& d) { return textOrNull(FORMATAR_DATA(d)); };
    const EntityLabels& e = in.entity;
    const AccountantLabels& a = in.accountant;
    // One entry per column, its value beside it.
    db::insertRow(
        veldrano, QStringLiteral("fiscal_sped"),
        {
            {"nAEF", in.nAEF > 0 ? db::Param(in.nAEF) : db::Param()},
            {"COD_VER", textOrNull(in.LBLVERSAO)},
            {"COD_FIN", textOrNull(in.LBLFINALIDADE)},
            {"DT_INI", date(in.DT_INI)},
            {"DT_FIN", date(in.DT_FIN)},
            {"RAZAO_SOCIAL", textOrNull(e.LBLRAZAOSOCIAL)},
            {"CNPJ", bare(e.LBLCNPJ)},
            {"CPF", bare(e.LBLCPF)},
            {"UF", textOrNull(e.LBLUF)},
            {"IE", e.LBLIE.isEmpty() ? db::Param() : db::Param(identity::registrationDigits(e.LBLIE))},
            {"COD_MUN", textOrNull(e.LBLCMUN)},
            {"IM", textOrNull(e.LBLINSCRMUNICIPAL)},
            {"SUFRAMA", textOrNull(e.LBLSUFRAMA)},
            {"IND_PERFIL", textOrNull(in.LBLPERFIL)},
            {"IND_ATIV", textOrNull(in.LBLATIVIDADE)},
            {"FANTASIA", textOrNull(e.LBLFANTASIA)},
            {"CEP", textOrNull(e.LBLCEP)},
            {"`END`", textOrNull(e.LBLENDERECO)},
            {"NUM", textOrNull(e.LBLNUMERO)},
            {"COMPL", textOrNull(e.LBLCOMPLEMENTO)},
            {"BAIRRO", textOrNull(e.LBLBAIRRO)},
            {"FONE", textOrNull(e.LBLFONE)},
            {"FAX", textOrNull(e.LBLFAX)},
            {"EMAIL", textOrNull(e.LBLEMAIL)},
            {"UF_ST", textOrNull(e.LBLUFST)},
            {"IE_ST", bare(e.LBLIEST)},
            {"CONTADOR", textOrNull(a.LBLCONTABILISTA)},
            {"CPF_C", bare(a.LBLCPF_CONTADOR)},
            {"CRC", textOrNull(a.LBLCRC)},
            {"CNPJ_C", bare(a.LBLCNPJ_CONTABILIDADE)},
            {"CEP_C", textOrNull(a.LBLCEP_CONTADOR)},
            {"END_C", textOrNull(a.LBLENDERECO_CONTADOR)},
            {"NUM_C", textOrNull(a.LBLNRCONTADOR)},
            {"COMPL_C", textOrNull(a.LBLCOMPLCONTADOR)},
            {"BAIRRO_C", textOrNull(a.LBLBAIRRO_CONTADOR)},
            {"FONE_C", textOrNull(a.LBLFONECONTADOR)},
            {"FAX_C", textOrNull(a.LBLFAXCONTADOR)},
            {"EMAIL_C", textOrNull(a.LBLEMAILCONTADOR)},
            {"COD_MUN_C", textOrNull(a.LBLcMun_Contador)},
            {"CUS", in.userCode > 0 ? db::Param(in.userCode) : db::Param()},
            {"DT_EM", db::Param(in.workingDate)},
            {"HR_EM", db::Param(timeOfIssue)},
            {"SPS", db::Param(999)},
            {"SIT_REG", db::Param("E")},
        });
}

}  // namespace vel::sped
