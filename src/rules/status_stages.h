#pragma once

#include <QString>
#include <QtGlobal>

namespace vel {

// Places a workflow status code on the eighteen-step process line: eighteen flags ("A" passed,
// "L" current, "E" ahead) followed by the stage name. Closed codes (985 to 999) have every step
// passed; a code the line does not hold gives eighteen "E" and no name.
QString OBTER_ETAPA_STATUS(qint64 sps);

}  // namespace vel
