#include "system/ticket_list.h"

#include <QHash>

#include "common/checks.h"

namespace vel {

namespace {

// The place of a process in the registry, with the names the list shows.
struct Place {
    std::optional<QString> sel;
    std::optional<qint64> prc, top, ast;
    QString procedure, topic, subject, module, form;
};

std::optional<qint64> optKey(const db::RecordSet& rs, int i, const char* column) {
    const QString c = QString::fromLatin1(column);
    if (rs.isNull(i, c)) return std::nullopt;
    return rs.integer(i, c);
}

QHash<qint64, Place> readPlaces(db::Connection& doc) {
    const db::RecordSet rs = doc.query(QStringLiteral(
        "SELECT A2.PSE, A2.SEL, B.PRC, B.NOME_PROCEDIMENTO, C.TOP, C.NOME_TOPICO, D.AST, D.ASSUNTO, "
        "F.FORMULARIO, M.NOME_MODULO FROM veldrano_doc_pse_processo A2 "
        "LEFT JOIN veldrano_doc_ast_procedimento B ON B.PRC = A2.PRC "
        "LEFT JOIN veldrano_doc_ast_topico C ON C.TOP = B.TOP "
        "LEFT JOIN veldrano_doc_ast D ON D.AST = C.AST "
        "LEFT JOIN veldrano18_formulario F ON F.CFS = B.CFS "
        "LEFT JOIN veldrano18_modulo M ON M.CMS = F.CMS"));
    QHash<qint64, Place> places;
    places.reserve(rs.size());
    for (int i = 0; i < rs.size(); ++i) {
        Place p;
        if (!rs.isNull(i, QStringLiteral("SEL"))) p.sel = rs.text(i, QStringLiteral("SEL"));
        p.prc = optKey(rs, i, "PRC");
        p.top = optKey(rs, i, "TOP");
        p.ast = optKey(rs, i, "AST");
        p.procedure = rs.text(i, QStringLiteral("NOME_PROCEDIMENTO"));
        p.topic = rs.text(i, QStringLiteral("NOME_TOPICO"));
        p.subject = rs.text(i, QStringLiteral("ASSUNTO"));
        p.module = rs.text(i, QStringLiteral("NOME_MODULO"));
        p.form = rs.text(i, QStringLiteral("FORMULARIO"));
        // The first row of a code wins, as a join returns it first.
        if (!places.contains(rs.integer(i, QStringLiteral("PSE"))))
            places.insert(rs.integer(i, QStringLiteral("PSE")), p);
    }
    return places;
}

QString pair(const std::optional<qint64>& code, const QString& name) {
    return code ? QString::number(*code) + QLatin1Char('-') + name : QString();
}

}  // namespace

std::vector<QStringList> loadTickets(db::Connection& veldrano, db::Connection& doc,
                                     const TicketListQuery& q) {
    QString sql = QStringLiteral(
        "SELECT A.RCFI, A.CMS, A.CFS, A.PSE, A.PRI, A.CUS, A.DT_EM, A.HR_EM, T.TIPO_RCFI, U.NOME, Z.STATUS "
        "FROM VELDRANO_RCFI A "
        "LEFT JOIN veldrano_rcfi_idtipo T ON T.IDtRCFI = A.IDtRCFI "
        "LEFT JOIN SIS_SRS_USUARIO U ON U.CUS = A.CUS "
        "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
        "WHERE A.SIT_REG = 'E'");
    db::Params params;
    if (q.openOnly) {
        sql += QStringLiteral(" AND A.SPS = 970");
        if (q.type) {
            sql += QStringLiteral(" AND A.IDtRCFI = ?");
            params.emplace_back(*q.type);
        }
    }
    if (q.date) {
        const QString col = q.date->column == TicketDateFilter::Column::Issue ? QStringLiteral("A.DT_EM")
                                                                              : QStringLiteral("A.DT_FIM");
        const auto part = [&](const char* fn, const std::optional<int>& v) {
            if (!v) return;
            sql += QStringLiteral(" AND %1(%2) = ?").arg(QString::fromLatin1(fn), col);
            params.emplace_back(qint64{*v});
        };
        part("DAY", q.date->day);
        part("MONTH", q.date->month);
        part("YEAR", q.date->year);
        if (q.date->from) {
            sql += QStringLiteral(" AND %1 >= ?").arg(col);
            params.emplace_back(*q.date->from);
        }
        if (q.date->to) {
            sql += QStringLiteral(" AND %1 <= ?").arg(col);
            params.emplace_back(*q.date->to);
        }
    }
    const db::RecordSet rs = veldrano.query(sql, params);
    const QHash<qint64, Place> places = readPlaces(doc);
    const bool byPlace = q.ast || q.top || q.prc;

    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(rs.size()));
    static const Place none;
    for (int i = 0; i < rs.size(); ++i) {
        const std::optional<qint64> pse = optKey(rs, i, "PSE");
        const auto found = pse ? places.constFind(*pse) : places.constEnd();
        const Place& p = found != places.constEnd() ? *found : none;
        if (byPlace && ((q.ast && p.ast != q.ast) || (q.top && p.top != q.top) || (q.prc && p.prc != q.prc)))
            continue;
        QStringList cells;
        cells.reserve(kTicketColumns);
        cells << rs.text(i, QStringLiteral("RCFI")) << rs.text(i, QStringLiteral("TIPO_RCFI"))
              << rs.text(i, QStringLiteral("PRI")) << p.subject
              << (p.sel && pse ? QString::number(*pse) + QLatin1Char('-') + *p.sel : QString())
              << pair(p.prc, p.procedure) << pair(p.top, p.topic) << pair(p.ast, p.subject)
              << pair(optKey(rs, i, "CMS"), p.module) << pair(optKey(rs, i, "CFS"), p.form);
        const bool issued = !rs.isNull(i, QStringLiteral("CUS")) && !rs.isNull(i, QStringLiteral("DT_EM")) &&
                            !rs.isNull(i, QStringLiteral("HR_EM"));
        cells << (issued ? rs.text(i, QStringLiteral("NOME")) + QLatin1Char('-') +
                               toDisplayDate(rs.date(i, QStringLiteral("DT_EM"))) + QLatin1Char('-') +
                               rs.text(i, QStringLiteral("HR_EM")).left(5)
                         : QString());
        cells << QString() << rs.text(i, QStringLiteral("STATUS"));
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace vel

namespace vel {

namespace {
TicketDetail::Coded coded(const db::RecordSet& rs, const char* code, const char* name) {
    TicketDetail::Coded c;
    if (rs.isNull(0, QString::fromLatin1(code))) return c;
    c.code = rs.integer(0, QString::fromLatin1(code));
    c.name = rs.text(0, QString::fromLatin1(name));
    return c;
}
}  // namespace

bool liveTicketExists(db::Connection& veldrano, qint64 number) {
    return !veldrano
                .query(QStringLiteral("SELECT RCFI FROM VELDRANO_RCFI WHERE RCFI = ? AND SIT_REG = 'E'"),
                       {number})
                .empty();
}

std::optional<TicketDetail> ticketDetail(db::Connection& veldrano, db::Connection& doc, qint64 number) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT A.*, T.TIPO_RCFI, P.POSICAO_TECNICA, S.SOLUCAO_TECNICA, J.JUSTIFICATIVA_RCFI, "
                       "U.NOME, Z.STATUS FROM VELDRANO_RCFI A "
                       "LEFT JOIN veldrano_rcfi_idtipo T ON T.IDtRCFI = A.IDtRCFI "
                       "LEFT JOIN veldrano_rcfi_postecsis P ON P.pTecSis = A.pTecSis "
                       "LEFT JOIN veldrano_rcfi_soltecsis S ON S.sTecSis = A.sTecSis "
                       "LEFT JOIN veldrano_rcfi_justificativa J ON J.jRCFI = A.jRCFI "
                       "LEFT JOIN SIS_SRS_USUARIO U ON U.CUS = A.CUS "
                       "LEFT JOIN ztr_status Z ON Z.SPS = A.SPS "
                       "WHERE A.RCFI = ? AND A.SIT_REG = 'E' LIMIT 1"),
        {number});
    if (rs.empty()) return std::nullopt;
    TicketDetail d;
    if (!rs.isNull(0, QStringLiteral("CFS"))) d.CFS = rs.integer(0, QStringLiteral("CFS"));
    d.type = coded(rs, "IDtRCFI", "TIPO_RCFI");
    d.position = coded(rs, "pTecSis", "POSICAO_TECNICA");
    d.solution = coded(rs, "sTecSis", "SOLUCAO_TECNICA");
    d.justification = coded(rs, "jRCFI", "JUSTIFICATIVA_RCFI");
    d.status = coded(rs, "SPS", "STATUS");
    if (!rs.isNull(0, QStringLiteral("CMS"))) d.module.code = rs.integer(0, QStringLiteral("CMS"));
    if (!rs.isNull(0, QStringLiteral("NOME"))) {
        d.issuer = rs.text(0, QStringLiteral("NOME"));
        if (!rs.isNull(0, QStringLiteral("DT_EM"))) {
            d.issuer += QStringLiteral(" - ") + toDisplayDate(rs.date(0, QStringLiteral("DT_EM")));
            if (!rs.isNull(0, QStringLiteral("HR_EM")))
                d.issuer += QStringLiteral(" - ") + rs.text(0, QStringLiteral("HR_EM")).left(8);
        }
    }
    if (!rs.isNull(0, QStringLiteral("PRI"))) d.PRI = rs.text(0, QStringLiteral("PRI"));
    d.TITULO_RCFI = rs.text(0, QStringLiteral("TITULO_RCFI"));
    d.DETALHE_RCFI = rs.text(0, QStringLiteral("DETALHE_RCFI"));
    d.SOLUCAO = rs.text(0, QStringLiteral("SOLUCAO"));
    d.DESENVOLVEDOR = rs.text(0, QStringLiteral("DESENVOLVEDOR"));
    if (!rs.isNull(0, QStringLiteral("DT_FIM"))) d.DT_FIM = rs.date(0, QStringLiteral("DT_FIM"));

    if (!rs.isNull(0, QStringLiteral("PSE"))) {
        const db::RecordSet p = doc.query(
            QStringLiteral("SELECT A2.PSE, A2.SEL, B.PRC, B.NOME_PROCEDIMENTO, C.TOP, C.NOME_TOPICO, D.AST, "
                           "D.ASSUNTO, M.NOME_MODULO FROM veldrano_doc_pse_processo A2 "
                           "LEFT JOIN veldrano_doc_ast_procedimento B ON B.PRC = A2.PRC "
                           "LEFT JOIN veldrano_doc_ast_topico C ON C.TOP = B.TOP "
                           "LEFT JOIN veldrano_doc_ast D ON D.AST = C.AST "
                           "LEFT JOIN veldrano18_formulario F ON F.CFS = B.CFS "
                           "LEFT JOIN veldrano18_modulo M ON M.CMS = F.CMS WHERE A2.PSE = ? LIMIT 1"),
            {rs.integer(0, QStringLiteral("PSE"))});
        if (!p.empty()) {
            d.process = coded(p, "PSE", "SEL");
            d.procedure = coded(p, "PRC", "NOME_PROCEDIMENTO");
            d.topic = coded(p, "TOP", "NOME_TOPICO");
            d.subject = coded(p, "AST", "ASSUNTO");
            d.module.name = p.text(0, QStringLiteral("NOME_MODULO"));
        }
    }
    return d;
}

}  // namespace vel

namespace vel {

QString granularityMask(const QString& g) {
    if (g == QLatin1String("ANO")) return QStringLiteral("9999;_");
    if (g == QLatin1String("DIA/MES")) return QStringLiteral("99/99;_");
    if (g == QLatin1String("DIA/ANO") || g == QLatin1String("MES/ANO")) return QStringLiteral("99/9999;_");
    return QStringLiteral("99/99/9999;_");
}

QString granularityTemplate(const QString& g) {
    QString mask = granularityMask(g);
    mask.chop(2);
    return mask.replace(QLatin1Char('9'), QLatin1Char('_'));
}

namespace {

// Two or four digits at a place of the value; none when any of them is blank.
std::optional<int> digitsAt(const QString& v, int at, int count) {
    if (v.size() < at + count) return std::nullopt;
    const QString part = v.mid(at, count);
    for (QChar c : part)
        if (!c.isDigit()) return std::nullopt;
    return part.toInt();
}

bool dayFits(int day, std::optional<int> month, std::optional<int> year) {
    if (day < 1 || day > 31) return false;
    if (!month) return true;
    // Without a year, 29 February may still be a day of some year.
    const int y = year.value_or(2000);
    return QDate(y, *month, 1).isValid() && day <= QDate(y, *month, 1).daysInMonth();
}

}  // namespace

Outcome<std::optional<TicketDateFilter>> parseTicketDate(TicketDateFilter::Column column, const QString& g,
                                                         const QString& value, const QString& start,
                                                         const QString& end) {
    const Refusal wrong{DATA_INCORRETA, {}, Icon::None};
    TicketDateFilter f;
    f.column = column;
    if (g.isEmpty()) return std::optional<TicketDateFilter>{};
    if (g == QLatin1String("PERIODO")) {
        const QString blank = granularityTemplate(g);
        if (start == blank && end == blank) return std::optional<TicketDateFilter>{};
        for (const auto& [text, slot] : {std::pair{start, &f.from}, std::pair{end, &f.to}}) {
            if (text == blank) continue;
            const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid()) return wrong;
            *slot = d;
        }
        return std::optional<TicketDateFilter>{f};
    }
    if (value == granularityTemplate(g)) return std::optional<TicketDateFilter>{};
    if (g == QLatin1String("ANO")) {
        f.year = digitsAt(value, 0, 4);
        if (!f.year) return wrong;
    } else if (g == QLatin1String("DIA/MES/ANO")) {
        const QDate d = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return wrong;
        f.day = d.day();
        f.month = d.month();
        f.year = d.year();
    } else if (g == QLatin1String("DIA/MES")) {
        f.day = digitsAt(value, 0, 2);
        f.month = digitsAt(value, 3, 2);
        if (!f.day || !f.month || *f.month < 1 || *f.month > 12 || !dayFits(*f.day, f.month, std::nullopt))
            return wrong;
    } else if (g == QLatin1String("DIA/ANO")) {
        f.day = digitsAt(value, 0, 2);
        f.year = digitsAt(value, 3, 4);
        if (!f.day || !f.year || !dayFits(*f.day, std::nullopt, std::nullopt)) return wrong;
    } else if (g == QLatin1String("MES/ANO")) {
        f.month = digitsAt(value, 0, 2);
        f.year = digitsAt(value, 3, 4);
        if (!f.month || !f.year || *f.month < 1 || *f.month > 12) return wrong;
    } else {
        return std::optional<TicketDateFilter>{};
    }
    return std::optional<TicketDateFilter>{f};
}

}  // namespace vel
