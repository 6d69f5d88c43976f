#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/db/connection.h"

class QComboBox;

namespace vel {

// One entry of the documentation registry's tree as a box offers it: its code travels with its
// text, so two entries of one text in different branches stay apart.
struct DocEntry {
    qint64 code = 0;
    QString text;
};
using DocEntries = std::vector<DocEntry>;

// The levels of the tree, each read in one statement on the caller's "VELDRANO_DOC" connection:
// live rows, Null texts skipped, ordered by their text.
DocEntries docSubjects(db::Connection& doc);
DocEntries docSubjectsOfModule(db::Connection& doc, qint64 cms);
DocEntries docTopics(db::Connection& doc, qint64 ast);
// The procedures of a topic; for the tickets' topics 975 to 977, those the module links list
// under the subject (when one is given) and topic, whatever their own topic.
DocEntries docProcedures(db::Connection& doc, qint64 top);
DocEntries docTicketProcedures(db::Connection& doc, std::optional<qint64> ast, qint64 top);
DocEntries docProcesses(db::Connection& doc, qint64 prc);
// Whether a topic lists its procedures through the module links.
bool isTicketTopic(qint64 top);

// Fills an option box with entries (items keep their codes) and reads back the chosen one's code.
void fillEntries(QComboBox* box, const DocEntries& entries);
// The same, and the registry's "no record" message when there is no entry.
void fillEntriesOrSay(QComboBox* box, const DocEntries& entries);
// The code of the box's current item; none when the box shows no item of its list.
std::optional<qint64> chosenCode(const QComboBox* box);

inline const QString NENHUM_REGISTRO =
    QStringLiteral("NÃO FOI LOCALIZADO NENHUM REGISTRO ,ATRAVES DA BUSCA SELECIONADA");

}  // namespace vel
