#pragma once

#include <QString>

namespace vel {

// The labels an NF-e detail screen publishes for the windows it opens (item, transport) and for
// its reports: the item chosen, the document's keys and its process step. The detail screen alone
// writes them; they hold the last values it published.
struct NfeDetailLabels {
    QString LBLIDpRNF;
    QString LBLNR_FISCAL;
    QString LBLNR_DF;
    QString LBLPSE;
    QString LBLFORMULARIO;
};

const NfeDetailLabels& nfeDetailLabels();
void publishNfeDetailLabels(const NfeDetailLabels& labels);

}  // namespace vel
