#include "common/checks.h"

#include "common/db/database.h"
#include "common/interaction.h"
#include "common/shared_state.h"

namespace vel {

namespace {

const QString MSG_DIA = QStringLiteral("O DIA INFORMADO NÃO E VALIDO ");
const QString MSG_DIA_DATA = QStringLiteral("O DIA INFORMADO NÃO E VALIDO PARA ESTA DATA");
const QString MSG_MES = QStringLiteral("O MES INFORMADO NÃO E VALIDO ");
const QString MSG_ANO = QStringLiteral("O ANO INFORMADO NÃO E VALIDO ");
const QString MSG_INFORMAR_ANO = QStringLiteral("POR FAVOR INFORMAR O ANO");
const QString MSG_SEM_ANO = QStringLiteral("NÃO EXISTE DADOS NO BANCO DE DADOS COM O ANO INFORMADO");
const QString TITULO_PERIODO = QStringLiteral("ATENÇÃO MENSAGEM DO SISTEMA VELDRANO AO USUARIO");

const QString ANO_ZERO = QStringLiteral("0000");
const QString ANO_VAZIO = QStringLiteral("____");

bool refuse(const QString& message) {
    ui().message(message);
    return false;
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A day or month part: its value when it is two digits, -1 otherwise (a partly typed mask), so
// the range tests refuse it with the field's own message.
int twoDigits(const QString& s) {
    return s.size() == 2 && allDigits(s) ? s.toInt() : -1;
}

// February has its 29th only in a leap year. While the year is not a usable number the 29th is let
// through, so that the year's own message tells the user what is missing.
int daysInMonth(int month, const QString& year) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 2: {
            const int y = year.size() == 4 && allDigits(year) ? year.toInt() : 0;
            return y <= 0 || QDate::isLeapYear(y) ? 29 : 28;
        }
        default:
            return 30;
    }
}

bool yearListed(const QString& year) {
    db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("VELDRANO"));
    if (c.query(QStringLiteral("SELECT ANO FROM VELDRANO_ANOS WHERE ANO = ? LIMIT 1"), {year}).empty())
        return refuse(MSG_SEM_ANO);
    return true;
}

bool yearAccepted(const QString& year) {
    if (year == ANO_ZERO) return refuse(MSG_ANO);
    if (year == ANO_VAZIO) return refuse(MSG_INFORMAR_ANO);
    return yearListed(year);
}

// The leading whole number of a text, 0 when there is none: dates compared "as numbers".
int leadingNumber(const QString& s) {
    int end = 0;
    while (end < s.size() && s[end] >= QLatin1Char('0') && s[end] <= QLatin1Char('9')) ++end;
    return end == 0 ? 0 : s.left(end).toInt();
}

}  // namespace

bool VALIDAR_DATA(const QString& date) {
    const QString year = date.mid(6, 4);
    const int day = twoDigits(date.mid(0, 2));
    if (day < 1 || day > 31) return refuse(MSG_DIA);
    const int month = twoDigits(date.mid(3, 2));
    if (month < 1 || month > 12) return refuse(MSG_MES);
    if (day > daysInMonth(month, year)) return refuse(MSG_DIA_DATA);
    return yearAccepted(year);
}

bool VALIDAR_MES_ANO(const QString& monthYear) {
    const int month = twoDigits(monthYear.mid(0, 2));
    if (month < 1 || month > 12) return refuse(MSG_MES);
    return yearAccepted(monthYear.mid(3, 4));
}

bool VALIDAR_DIA_MES(const QString& dayMonth) {
    // Without a year the 29th of February may be right, so it passes.
    const int day = twoDigits(dayMonth.mid(0, 2));
    if (day < 1) return refuse(MSG_DIA_DATA);
    const int month = twoDigits(dayMonth.mid(3, 2));
    if (month < 1 || month > 12) return refuse(MSG_MES);
    if (day > daysInMonth(month, QString())) return refuse(MSG_DIA_DATA);
    return true;
}

bool VALIDAR_ANO(const QString& year) {
    return yearAccepted(year);
}

bool VALIDAR_DIA_ANO(const QString& dayYear) {
    const int day = twoDigits(dayYear.mid(0, 2));
    if (day < 1 || day > 31) return refuse(MSG_DIA);
    const QString year = dayYear.mid(3, 4);
    if (year == ANO_ZERO) return refuse(MSG_ANO);
    return yearListed(year);  // an untyped year is simply not found
}

bool VALIDAR_PERIODO(const QString& initial, const QString& final) {
    auto refusePeriod = [](const QString& message) {
        ui().message(message, TITULO_PERIODO, Icon::Information);
        return false;
    };
    const int y1 = leadingNumber(initial.mid(6, 4)), y2 = leadingNumber(final.mid(6, 4));
    if (y1 > y2)
        return refusePeriod(
            QStringLiteral("O PERIODO INFORMADO ,NÃO E  VALIDO O ANO FINAL E MENOR QUE O INICIAL "));
    if (y1 != y2) return true;
    const int m1 = leadingNumber(initial.mid(3, 2)), m2 = leadingNumber(final.mid(3, 2));
    if (m1 > m2)
        return refusePeriod(
            QStringLiteral("O PERIODO INFORMADO NÃO E VALIDO, MES DA DATA FINAL INFORMADO NÃO E VALIDO,O MES "
                           "INICIAL E MAIOR QUE O MES FINAL "));
    if (m1 == m2 && leadingNumber(initial.mid(0, 2)) > leadingNumber(final.mid(0, 2)))
        return refusePeriod(
            QStringLiteral("O DIA INFORMADO NÃO E VALIDO,O DIA FINAL E MENOR QUE O INICIAL "));
    return true;
}

QString CONVERTER_DATA_SQL(const QString& date) {
    return date.mid(6, 4) + QLatin1Char('-') + date.mid(3, 2) + QLatin1Char('-') + date.mid(0, 2);
}

QString CONVERTER_DATA_SPED(const QString& date) {
    return date.mid(0, 2) + date.mid(3, 2) + date.mid(6, 4);
}

QString FORMATAR_DATA_BARRAS(const QString& ddmmyyyy) {
    return ddmmyyyy.mid(0, 2) + QLatin1Char('/') + ddmmyyyy.mid(2, 2) + QLatin1Char('/') + ddmmyyyy.mid(4, 4);
}

QString FORMATAR_DATA(const QDate& date) {
    return toDisplayDate(date);
}

QString FORMATAR_DATA(const QString& dateText) {
    return toDisplayDate(parseDisplayOrSqlDate(dateText));
}

QString MONTAR_DATAHORA_UTC(const QString& date, const QString& time) {
    QString offset;
    {
        db::Handle c = db::CONECTAR_BANCODADOS(QStringLiteral("CONFVEL"));
        const db::RecordSet rs = c.query(QStringLiteral("SELECT HV, UTC FROM CONFVEL_GERAL LIMIT 1"));
        if (!rs.empty()) {
            const auto& hv = rs.field(0, QStringLiteral("HV"));
            const auto& utc = rs.field(0, QStringLiteral("UTC"));
            if (hv && utc && *utc == QLatin1String("ADT")) {
                if (*hv == QLatin1String("S"))
                    offset = QStringLiteral("-02:00");
                else if (*hv == QLatin1String("N"))
                    offset = QStringLiteral("-03:00");
            }
        }
    }
    return CONVERTER_DATA_SQL(date) + QLatin1Char('T') + time.mid(0, 2) + QLatin1Char(':') + time.mid(3, 2) +
           QLatin1Char(':') + time.mid(6, 2) + offset;
}

QString REMOVER_PONTUACAO(const QString& text) {
    if (text == QLatin1String("____-____")) return QString();
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('/') &&
            c != QLatin1Char('-') && c != QLatin1Char(':'))
            out += c;
    return out;
}

QString CONVERTER_VALOR_SQL(const QString& number) {
    QString out = number;
    out.remove(QLatin1Char('.'));
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

QString toDisplayDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString toSqlDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString toClockTime(const QTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString todaySql() {
    return toSqlDate(now().date());
}

QString clockNow() {
    return toClockTime(now().time());
}

QDate parseDisplayOrSqlDate(const QString& text) {
    QString t = text.trimmed();
    if (t.size() > 10 && (t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T'))) t.truncate(10);
    if (t.size() != 10) return {};
    if (t[2] == QLatin1Char('/') && t[5] == QLatin1Char('/') && allDigits(QStringView(t).mid(0, 2)) &&
        allDigits(QStringView(t).mid(3, 2)) && allDigits(QStringView(t).mid(6, 4)))
        return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
    if (t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-') && allDigits(QStringView(t).mid(0, 4)) &&
        allDigits(QStringView(t).mid(5, 2)) && allDigits(QStringView(t).mid(8, 2)))
        return QDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    return {};
}

}  // namespace vel
