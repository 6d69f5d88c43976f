#pragma once

#include <QByteArray>
#include <QString>

#include "sped/generator/generator_screen.h"

namespace vel::test {

// The demo's login context, as the main window sets it for user DEMO, and the screens the
// generators open registered: what a test of the generators on the demo starts from.
void prepareDemoGeneration();

// The README's steps up to "&Salvar" on a generator's screen: "GERAR SPED FISCAL", period 2611, the
// original file, the folder and, on the menu's generator, the demo's stock table. Clears the
// messages shown before.
void saveThroughScreen(sped::GeneratorScreen& s, const QString& folder);

// Then "Gerar TXT": the file written (taken out of the folder), and the message that closed the run.
QByteArray writeThroughScreen(sped::GeneratorScreen& s, const QString& folder, QString* closing = nullptr);

}  // namespace vel::test
