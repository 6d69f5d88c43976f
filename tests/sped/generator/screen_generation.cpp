#include "screen_generation.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include "common/ui/screen_host.h"
#include "generator_fixture.h"
#include "shell/stand_in_screen.h"
#include "sped/generator/generator_screens.h"
#include "support/test_interaction.h"

namespace vel::test {

void prepareDemoGeneration() {
    setGeneratorLogin(QStringLiteral("1"), QStringLiteral("USUARIO DE DEMONSTRACAO"),
                      QStringLiteral("ESTACAO-DEMO"));
    registerStandInScreens(screens());
    sped::registerGeneratorScreens(screens());
}

void saveThroughScreen(sped::GeneratorScreen& s, const QString& folder) {
    interaction().messages.clear();
    s.show();
    choose(s, "CMBSEL", QStringLiteral("GERAR SPED FISCAL"));
    choose(s, "CMBAAMM", QStringLiteral("2611"));
    choose(s, "CMBFINALIDADE", QStringLiteral("0 - Remessa do arquivo original"));
    interaction().folder = folder;
    click(s, "DIRARQUIVOSPED");
    if (s.CMBARQUIVO) choose(s, "CMBARQUIVO", QStringLiteral("estq_escriturado_2611"));
    click(s, "BtSalvar");
}

QByteArray writeThroughScreen(sped::GeneratorScreen& s, const QString& folder, QString* closing) {
    interaction().messages.clear();
    click(s, "BTGERARTXT");
    if (closing) *closing = interaction().messageTexts().join('\n');
    QFile f(QDir(folder).filePath(QStringLiteral(" SPED.TXT")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray written = f.readAll();
    f.close();
    f.remove();
    return written;
}

}  // namespace vel::test
