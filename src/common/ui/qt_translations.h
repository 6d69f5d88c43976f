#pragma once

class QCoreApplication;

namespace vel {

// Qt's own texts (the standard buttons "Sim" and "Não", the file, folder and printer dialogs) in the
// users' Brazilian Portuguese, from the translations installed with Qt. False when none is
// installed: Qt's dialogs then read in English, and nothing else changes.
bool installQtTranslations(QCoreApplication& app);

}  // namespace vel
