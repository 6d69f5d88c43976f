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
    if (name.toUtf8().size() > fileNameCharacters(form))
        return plain(
            QStringLiteral("O NOME DO ARQUIVO É LONGO DEMAIS: O SISTEMA DE ARQUIVOS ACEITA NO MÁXIMO "
                           "%1 CARACTERES SEM ACENTO (CADA LETRA ACENTUADA CONTA COMO DUAS)")
                .arg(fileNameCharacters(form)));
    return std::nullopt;
}

QString namedFilePath(const QString& folder, const QString& name, const FileNameForm& form) {
    return QDir(folder).filePath(form.prefix + name + form.suffix);
}

}  // namespace vel
