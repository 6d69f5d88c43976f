#include "common/file_name_rule.h"

#include <QDir>

namespace vel {

namespace {

Refusal plain(const QString& message) {
    return {message, {}, Icon::None};
}

}  // namespace

int fileNameCharacters(const FileNameForm& form) {
    return kFileSystemNameBytes - static_cast<int>(form.prefix.toUtf8().size() + form.suffix.toUtf8().size());
}

Check checkFileName(const QString& name, const FileNameForm& form) {
    if (name.trimmed().isEmpty()) return plain(QStringLiteral("POR FAVOR SELECIONE O NOME DO ARQUIVO"));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QStringLiteral("..")))
        return plain(QStringLiteral(
            "O NOME DO ARQUIVO NÃO PODE CONTER \"/\", \"\\\" NEM \"..\": INFORME SOMENTE O NOME, A PASTA É "
            "ESCOLHIDA EM LOCAL DE GRAVAÇÃO"));
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            return plain(QStringLiteral(
                "O NOME DO ARQUIVO NÃO PODE CONTER CARACTERES DE CONTROLE (TABULAÇÃO, QUEBRA DE LINHA)"));
    // The file system counts the bytes of the name as written (UTF-8), not its letters: the user
    // is told both counts, so a name of few letters and many emoji can be shortened knowingly.
    const qsizetype bytes = name.toUtf8().size();
    if (bytes > fileNameCharacters(form))
        return plain(
            QStringLiteral("O NOME DO ARQUIVO É LONGO DEMAIS: O SISTEMA DE ARQUIVOS CONTA OS BYTES DO "
                           "NOME, NÃO AS LETRAS, E ACEITA NO MÁXIMO %1 BYTES; ESTE NOME TEM %2 BYTES. "
                           "CADA LETRA SEM ACENTO, NÚMERO OU ESPAÇO OCUPA 1 BYTE, CADA LETRA "
                           "ACENTUADA OU Ç 2 E CADA EMOJI OU SÍMBOLO ESPECIAL 3 OU 4")
                .arg(fileNameCharacters(form))
                .arg(bytes));
    return std::nullopt;
}

QString namedFilePath(const QString& folder, const QString& name, const FileNameForm& form) {
    return QDir(folder).filePath(form.prefix + name + form.suffix);
}

}  // namespace vel
