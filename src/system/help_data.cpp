#include "system/help_data.h"

#include <QLocale>
#include <cmath>

namespace vel {

std::optional<StatusDetail> statusDetail(db::Connection& veldrano, db::Connection& doc, qint64 sps) {
    const db::RecordSet rs = veldrano.query(
        QStringLiteral("SELECT SPS, STATUS, DETALHE, OUT_PSE FROM ztr_status WHERE SPS = ? LIMIT 1"), {sps});
    if (rs.empty()) return std::nullopt;
    StatusDetail d;
    d.sps = rs.integer(0, QStringLiteral("SPS"));
    d.status = rs.text(0, QStringLiteral("STATUS"));
    d.detail = rs.text(0, QStringLiteral("DETALHE"));
    if (!rs.isNull(0, QStringLiteral("OUT_PSE"))) {
        d.outPse = rs.integer(0, QStringLiteral("OUT_PSE"));
        const db::RecordSet p =
            doc.query(QStringLiteral("SELECT PROCESSO FROM veldrano_doc_pse_processo WHERE PSE = ? LIMIT 1"),
                      {*d.outPse});
        if (!p.empty()) d.process = p.text(0, QStringLiteral("PROCESSO"));
    }
    return d;
}

namespace {
DocEntries entries(const db::RecordSet& rs) {
    DocEntries out;
    for (int i = 0; i < rs.size(); ++i)
        out.push_back({rs.integer(i, QStringLiteral("CODE")), rs.text(i, QStringLiteral("TEXT"))});
    return out;
}
}  // namespace

DocEntries statusTypes(db::Connection& veldrano) {
    return entries(veldrano.query(
        QStringLiteral("SELECT IDsps AS CODE, NOME_TIPO AS TEXT FROM ztr_status_IDTIPO "
                       "WHERE SIT_REG = 'E' AND NOME_TIPO IS NOT NULL ORDER BY NOME_TIPO, IDsps")));
}

DocEntries statusesOfType(db::Connection& veldrano, qint64 idsps) {
    return entries(veldrano.query(QStringLiteral("SELECT SPS AS CODE, STATUS AS TEXT FROM ztr_status "
                                                 "WHERE SIT_REG = 'E' AND IDsps = ? AND STATUS IS NOT NULL "
                                                 "ORDER BY STATUS, SPS"),
                                  {idsps}));
}

FormRevision countFormRevision(db::Connection& doc) {
    // The module is the code as text exactly ("01" is none), the mark "OK" in capitals.
    const db::RecordSet rs = doc.query(QStringLiteral(
        "SELECT CAST(CMS AS BINARY) AS CMS, COUNT(*) AS FORMS, "
        "SUM(CASE WHEN CAST(REV19 AS BINARY) = 'OK' THEN 1 ELSE 0 END) AS REVISED "
        "FROM veldrano18_formulario WHERE SIT_REG = 'E' AND CMS IS NOT NULL GROUP BY CAST(CMS AS BINARY)"));
    FormRevision r;
    for (int i = 0; i < rs.size(); ++i) {
        const QString cms = rs.text(i, QStringLiteral("CMS"));
        for (int n = 1; n <= 18; ++n) {
            if (cms != QString::number(n)) continue;
            r.forms[n] += rs.integer(i, QStringLiteral("FORMS"));
            r.revised[n] += rs.integer(i, QStringLiteral("REVISED"));
            break;
        }
    }
    return r;
}

qint64 FormRevision::totalForms() const {
    qint64 t = 0;
    for (int n = 1; n <= 18; ++n) t += forms[n];
    return t;
}

qint64 FormRevision::totalRevised() const {
    qint64 t = 0;
    for (int n = 1; n <= 18; ++n) t += revised[n];
    return t;
}

namespace {
double over(qint64 part, qint64 whole) {
    return 100.0 * static_cast<double>(part) / static_cast<double>(whole == 0 ? 1 : whole);
}
}  // namespace

double FormRevision::share(int module) const {
    return over(forms[module], totalForms());
}
double FormRevision::revisedShare(int module) const {
    return over(revised[module], totalForms());
}
double FormRevision::totalRevisedShare() const {
    return over(totalRevised(), totalForms());
}
double FormRevision::level(int module) const {
    return over(revised[module], forms[module]);
}

QString percentText(double value, bool wholeNumber) {
    if (wholeNumber) value = std::nearbyint(value);  // the default rounding: half to even
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2);
}

}  // namespace vel
