#pragma once

#include <QString>
#include <optional>

namespace vel {

// What the fiscal document search hands to the detail screen it opens: which screen, the tag it
// leaves in OUTRO_FORM, and the keys of the chosen document. The search puts it in place before
// the detail screen is made; the detail screen reads it while it loads and again on its own
// "&Cancelar". A key the resolution did not fill is none.
struct DocumentRequest {
    QString target;      // screen name, "" when no document was handed over
    QString OUTRO_FORM;  // "DETALHE NFe-NFe PROPRIA", "DETALHE NFe-NFe TERCEIRO" ...
    std::optional<qint64> NR_FISCAL;
    std::optional<qint64> NR_DF;
    std::optional<qint64> tpNF;
    std::optional<qint64> IDmDF;
    std::optional<qint64> PR_NFSe;
    std::optional<qint64> NR_LCDF;
    bool operator==(const DocumentRequest&) const = default;
};

// The last request, read-only. It never loads the search: while no search holds a document (none
// loaded, or one freshly started) every key is none, as a fresh search holds.
const DocumentRequest& lastDocumentRequest();

// The search alone writes it: when it hands a document over, and empties it when it starts afresh
// or is unloaded.
void placeDocumentRequest(const DocumentRequest& request);
void forgetDocumentRequest();

// One line naming the request's target, tag and keys, as the stand-ins of the detail screens show it.
QString describeDocumentRequest(const DocumentRequest& request);

}  // namespace vel
