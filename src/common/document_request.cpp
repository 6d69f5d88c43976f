#include "common/document_request.h"

#include <QStringList>

namespace vel {

namespace {

DocumentRequest& stored() {
    static DocumentRequest request;
    return request;
}

QString shown(const std::optional<qint64>& v) {
    return v ? QString::number(*v) : QString();
}

}  // namespace

const DocumentRequest& lastDocumentRequest() {
    return stored();
}

void placeDocumentRequest(const DocumentRequest& request) {
    stored() = request;
}

void forgetDocumentRequest() {
    stored() = DocumentRequest{};
}

QString describeDocumentRequest(const DocumentRequest& r) {
    return QStringList{r.target,
                       r.OUTRO_FORM,
                       QStringLiteral("NR_FISCAL=") + shown(r.NR_FISCAL),
                       QStringLiteral("NR_DF=") + shown(r.NR_DF),
                       QStringLiteral("tpNF=") + shown(r.tpNF),
                       QStringLiteral("IDmDF=") + shown(r.IDmDF),
                       QStringLiteral("PR_NFSe=") + shown(r.PR_NFSe),
                       QStringLiteral("NR_LCDF=") + shown(r.NR_LCDF)}
        .join(QStringLiteral(" | "));
}

}  // namespace vel
