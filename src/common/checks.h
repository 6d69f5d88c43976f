#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace vel {

// Checks of what a user typed into a masked date box (dd/mm/yyyy, or its partial forms mm/yyyy,
// dd/mm, yyyy and dd/yyyy). Parts are cut by position, never by looking for the separators. Each
// check shows its own refusal and answers false; a year is good only when VELDRANO_ANOS lists it.
// The year look-up traps nothing: a failing database reaches the caller's trap.
bool VALIDAR_DATA(const QString& date);
bool VALIDAR_MES_ANO(const QString& monthYear);
bool VALIDAR_DIA_MES(const QString& dayMonth);
bool VALIDAR_ANO(const QString& year);
bool VALIDAR_DIA_ANO(const QString& dayYear);
// Compares two dates already checked one by one; refusals carry the system's title.
bool VALIDAR_PERIODO(const QString& initial, const QString& final);

// Conversions by position, no messages.
QString CONVERTER_DATA_SQL(const QString& date);        // dd/mm/yyyy -> yyyy-mm-dd
QString CONVERTER_DATA_SPED(const QString& date);       // dd/mm/yyyy -> ddmmyyyy
QString FORMATAR_DATA_BARRAS(const QString& ddmmyyyy);  // ddmmyyyy -> dd/mm/yyyy
// dd/mm/yyyy of a date; the empty text for an invalid date or a text that is no date.
QString FORMATAR_DATA(const QDate& date);
QString FORMATAR_DATA(const QString& dateText);
// yyyy-mm-ddThh:mm:ss plus the installation's zone offset (CONFVEL_GERAL), if any.
QString MONTAR_DATAHORA_UTC(const QString& date, const QString& time);
// Drops "." "," "/" "-" ":"; the empty phone mask "____-____" gives the empty text.
QString REMOVER_PONTUACAO(const QString& text);
// Brazilian number text to the statements' form: 1.200,50 -> 1200.50.
QString CONVERTER_VALOR_SQL(const QString& number);

// The one place where dates become the texts the screens show and the statements take.
QString toDisplayDate(const QDate& date);  // dd/mm/yyyy, "" when invalid
QString toSqlDate(const QDate& date);      // yyyy-mm-dd, "" when invalid
QString toClockTime(const QTime& time);    // HH:mm:ss, "" when invalid
// The workstation clock's date and time in those forms (the clock that tests pin).
QString todaySql();
QString clockNow();
// Reads dd/mm/yyyy or yyyy-mm-dd (a time after a blank or "T" is ignored); never the locale.
// An invalid QDate when the text is neither.
QDate parseDisplayOrSqlDate(const QString& text);

}  // namespace vel
